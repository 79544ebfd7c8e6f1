#pragma once

#include <windows.h>

// The console of a console program (velmora-cli), without Qt.
namespace velmora::platform::wincore {

// Called on the system's handler thread; it may only store into lock-free atomics.
using ConsoleNotify = void (*)();

// Installs the console control handler (once; a later call only replaces notify). False when
// the system refused it.
bool watch_console_events(ConsoleNotify notify);

// What the handler does with one control event. Ctrl+C and Ctrl+Break: notify, and the
// process goes on to cancel its jobs and end by itself. Closing the console (its close button,
// or End Task), log-off and shut-down: the system ends the process as soon as the handler
// returns, so after notifying the handler waits up to wait_ms while the program cancels its
// jobs and removes partial outputs; the program's own end ends the wait, and the system ends
// the process when its time is up. TRUE for every event handled, FALSE for others.
BOOL handle_console_event(DWORD event, DWORD wait_ms);

// Sets the console's output code page to UTF-8 (CP_UTF8) and gives back the one it replaces,
// or 0 when there is no console or it cannot be changed.
UINT use_utf8_console_output();

// Puts back an output code page use_utf8_console_output gave; 0 does nothing.
void restore_console_output(UINT code_page);

}  // namespace velmora::platform::wincore
