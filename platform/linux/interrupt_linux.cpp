#include "platform/interrupt.h"

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

std::atomic<InterruptHandler> g_handler {nullptr};
// The pipe that wakes an event loop: the signal handler writes a byte, a socket notifier
// reads it. Opened once and never closed: a signal may be about to write into it at any
// moment, and a closed descriptor's number may already name another file.
std::atomic<int> g_wake_write {-1};
int g_wake_read = -1;

void on_signal(int)
{
    const int saved_errno = errno;
    const InterruptHandler handler = g_handler.load();
    if (handler != nullptr) {
        handler();
    }
    const int wake = g_wake_write.load();
    if (wake >= 0) {
        // A full pipe already holds a wake-up: the write may fail.
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &byte, 1);
    }
    errno = saved_errno;
}

void catch_stop_signals()
{
    struct sigaction action
    {
    };
    action.sa_handler = &on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace

void on_interrupt(InterruptHandler handler)
{
    g_handler.store(handler);
    catch_stop_signals();
}

void on_interrupt_queued(QObject *context, std::function<void()> handler)
{
    if (g_wake_write.load() < 0) {
        int ends[2];
        // Without a pipe the signals keep ending the process, as they did before.
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        g_wake_read = ends[0];
        g_wake_write.store(ends[1]);
    }
    auto *notifier = new QSocketNotifier(g_wake_read, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char drained[64];
        while (::read(g_wake_read, drained, sizeof drained) > 0) { }
        handler();
    });
    catch_stop_signals();
}

}  // namespace velmora::platform
