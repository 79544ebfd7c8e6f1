#pragma once

namespace velmora::platform {

// Calls handler instead of ending the process when the user presses Ctrl+C in the terminal
// (SIGINT; the console control handler on Windows) and, on Linux, when the process is asked to
// stop (SIGTERM) or its terminal goes away (SIGHUP), so that every request to stop cancels the
// jobs, removes partial outputs and waits for the children. The handler runs in a signal
// context or on a system thread: it may only store into lock-free atomics.
using InterruptHandler = void (*)();
void on_interrupt(InterruptHandler handler);

}  // namespace velmora::platform
