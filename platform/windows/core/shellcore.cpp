#include "platform/windows/core/shellcore.h"

#include <shellapi.h>

#include <vector>

namespace velmora::platform::wincore {

std::wstring windows_folder()
{
    // The first call measures; the second writes that many characters less the terminator.
    const UINT needed = GetWindowsDirectoryW(nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring folder(needed, L'\0');
    const UINT written = GetWindowsDirectoryW(folder.data(), needed);
    if (written == 0 || written >= needed) {
        return {};
    }
    folder.resize(written);
    return folder;
}

DWORD shell_open(const std::wstring &path)
{
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = path.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&request) != FALSE) {
        return ERROR_SUCCESS;
    }
    // A failure always has a reason; one the shell left unsaid is read as nothing taking it.
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_NO_ASSOCIATION;
}

DWORD start_program(const std::wstring &program, const std::wstring &arguments)
{
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    const std::wstring command_line = L"\"" + program + L"\" " + arguments;
    std::vector<wchar_t> writable(command_line.begin(), command_line.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)
        == FALSE) {
        return GetLastError();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ERROR_SUCCESS;
}

}  // namespace velmora::platform::wincore
