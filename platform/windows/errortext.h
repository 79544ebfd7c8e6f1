#pragma once

#include <QString>

#include <windows.h>

namespace velmora::platform {

// The system's words for a Win32 error code, for a reason the user reads; "error <code>" when
// the system has none, so a failure never comes without a reason.
QString system_error_text(DWORD error);

}  // namespace velmora::platform
