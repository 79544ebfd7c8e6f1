#include "platform/interrupt.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <utility>

#include <windows.h>

namespace velmora::platform {

namespace {

// How long a closed console's process may clean up; the system ends it after about 5 s in
// any case, and a program that is done sooner ends this wait by exiting.
constexpr DWORD CLOSE_GRACE_MS = 10000;

std::atomic<InterruptHandler> g_handler {nullptr};
// The event-loop side, used on the thread that owns it only.
QPointer<QObject> g_queued_context;
std::function<void()> g_queued_handler;
// Receives the queued call on the event loop's thread; never deleted, since the system thread
// running the console handler may post to it at any moment.
std::atomic<QObject *> g_waker {nullptr};

void run_queued_handler()
{
    if (g_queued_context && g_queued_handler) {
        g_queued_handler();
    }
}

void notify()
{
    const InterruptHandler handler = g_handler.load();
    if (handler != nullptr) {
        handler();
    }
    if (QObject *waker = g_waker.load()) {
        // Posting an event is safe from any thread.
        QMetaObject::invokeMethod(waker, &run_queued_handler, Qt::QueuedConnection);
    }
}

BOOL WINAPI on_console_event(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        notify();
        return TRUE;
    case CTRL_CLOSE_EVENT:
        // The system ends the process as soon as this returns: the program gets the time to
        // cancel its jobs and remove their partial outputs while this thread waits.
        notify();
        Sleep(CLOSE_GRACE_MS);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void on_interrupt(InterruptHandler handler)
{
    g_handler.store(handler);
    SetConsoleCtrlHandler(&on_console_event, TRUE);
}

void on_interrupt_queued(QObject *context, std::function<void()> handler)
{
    g_queued_context = context;
    g_queued_handler = std::move(handler);
    if (g_waker.load() == nullptr) {
        g_waker.store(new QObject);
    }
    SetConsoleCtrlHandler(&on_console_event, TRUE);
}

}  // namespace velmora::platform
