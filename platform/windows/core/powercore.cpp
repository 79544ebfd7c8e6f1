#include "platform/windows/core/powercore.h"

#include <powrprof.h>

namespace velmora::platform::wincore {

std::wstring system_folder()
{
    // The first call measures; the second writes that many characters less the terminator.
    const UINT needed = GetSystemDirectoryW(nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring folder(needed, L'\0');
    const UINT written = GetSystemDirectoryW(folder.data(), needed);
    if (written == 0 || written >= needed) {
        return {};
    }
    folder.resize(written);
    return folder;
}

bool enable_shutdown_privilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges succeeds also when the token lacks the privilege: only the last
    // error (ERROR_NOT_ALL_ASSIGNED) tells.
    const bool enabled = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)
        && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) && GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return enabled;
}

DWORD sleep_machine()
{
    enable_shutdown_privilege();
    // Not hibernation, not forced, wake events left on.
    return SetSuspendState(FALSE, FALSE, FALSE) ? ERROR_SUCCESS : GetLastError();
}

bool keep_system_awake(bool awake)
{
    const EXECUTION_STATE state = awake ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS;
    return SetThreadExecutionState(state) != 0;
}

}  // namespace velmora::platform::wincore
