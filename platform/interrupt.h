#pragma once

namespace velmora::platform {

// Calls handler when the user presses Ctrl+C in the terminal (SIGINT; the console control
// handler on Windows) instead of ending the process. The handler runs in a signal context or
// on a system thread: it may only store into lock-free atomics.
using InterruptHandler = void (*)();
void on_interrupt(InterruptHandler handler);

}  // namespace velmora::platform
