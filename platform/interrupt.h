#pragma once

#include <functional>

class QObject;

namespace velmora::platform {

// Calls handler instead of ending the process when the user presses Ctrl+C in the terminal
// (SIGINT; the console control handler on Windows) and, on Linux, when the process is asked to
// stop (SIGTERM) or its terminal goes away (SIGHUP), so that every request to stop cancels the
// jobs, removes partial outputs and waits for the children. On Windows, closing the console
// (its close button, or End Task) and the end of the session count too: the handler then holds
// the process while the program cleans up, until the program ends or the system's time for it
// is up (5 s for a closed console). The handler runs in a signal context or on a system thread: it
// may only store into lock-free atomics.
using InterruptHandler = void (*)();
void on_interrupt(InterruptHandler handler);

// The same requests for a program with an event loop: handler runs on the thread of context,
// from its event loop, never in the signal context, after a request (requests arriving
// together may run it once), until context goes. Call once, on the thread that owns context.
void on_interrupt_queued(QObject *context, std::function<void()> handler);

}  // namespace velmora::platform
