#pragma once

#include <string>

#include <windows.h>

namespace velmora::platform::wincore {

// The system's words for a Win32 error code (GetLastError, a registry call's result), in the
// user's language, without the line break it ends with; empty when the system has none.
std::wstring system_message(DWORD error);

}  // namespace velmora::platform::wincore
