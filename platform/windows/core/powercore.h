#pragma once

#include <string>

#include <windows.h>

// Sleep and staying awake, without Qt.
namespace velmora::platform::wincore {

// The system folder (System32) whose programs are started by their full path, or empty.
std::wstring system_folder();

// Switches the shut-down privilege on in this process's token, which sleep needs; false when
// the token does not hold it or cannot be changed.
bool enable_shutdown_privilege();

// Puts the machine to sleep (never hibernation) and returns once it wakes again, so it belongs
// on a thread of its own. ERROR_SUCCESS or the error code.
DWORD sleep_machine();

// Holds back the system's idle sleep for as long as this thread asks (the display may still turn
// off), or, with awake false, lets it sleep again. False when the system refused the request.
bool keep_system_awake(bool awake);

}  // namespace velmora::platform::wincore
