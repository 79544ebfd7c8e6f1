#include "check.h"
#include "helpers.h"

#include "platform/windows/core/errorcore.h"
#include "platform/windows/core/shellcore.h"

#include <objbase.h>

using namespace velmora::platform::wincore;
using namespace wine_tests;

WINE_TEST(systemMessageHasNoLineBreak)
{
    const std::wstring message = system_message(ERROR_FILE_NOT_FOUND);
    CHECK(!message.empty());
    CHECK(message.back() != L'\n' && message.back() != L'\r');
    // A code the system has no words for gives nothing, for the caller's own fallback.
    CHECK(system_message(0x2fffffffu).empty());
}

WINE_TEST(explorerIsInTheWindowsFolder)
{
    const std::wstring folder = windows_folder();
    CHECK(!folder.empty());
    CHECK(exists(folder + L"\\explorer.exe"));
}

// The window tells the user when no folder could be shown; the shell must say so rather than
// raise a box of its own, and give a reason.
WINE_TEST(shellOpenOfMissingFolderFailsWithReason)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring missing = scratch_folder(L"shell-open") + L"\\not here";
    const DWORD error = shell_open(missing);
    CHECK(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
    CHECK(!system_message(error).empty());
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

// Explorer reads its own command line: /select,"path" must reach it exactly as written, after
// the program's name in quotes (a path with blanks included).
WINE_TEST(startedProgramGetsItsCommandLine)
{
    const std::wstring folder = scratch_folder(L"start program");
    const std::wstring report = folder + L"\\command line.txt";
    const std::wstring arguments = L"--command-line \"" + report + L"\" /select,\"C:\\a folder\\clip.mp4\"";
    CHECK_EQUAL(start_program(self_path(), arguments), static_cast<DWORD>(ERROR_SUCCESS));
    CHECK(wait_for_text(report, 10000) == narrow(L"\"" + self_path() + L"\" " + arguments));

    CHECK_EQUAL(start_program(folder + L"\\missing.exe", L""), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
