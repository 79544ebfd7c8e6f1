#include "platform/interrupt.h"

#include "platform/windows/core/consolecore.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <utility>

namespace velmora::platform {

namespace {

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

// Runs on the system's console handler thread.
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

}  // namespace

void on_interrupt(InterruptHandler handler)
{
    g_handler.store(handler);
    wincore::watch_console_events(&notify);
}

void on_interrupt_queued(QObject *context, std::function<void()> handler)
{
    g_queued_context = context;
    g_queued_handler = std::move(handler);
    if (g_waker.load() == nullptr) {
        g_waker.store(new QObject);
    }
    wincore::watch_console_events(&notify);
}

}  // namespace velmora::platform
