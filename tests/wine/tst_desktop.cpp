#include "check.h"
#include "helpers.h"

#include "platform/windows/core/fontcore.h"
#include "platform/windows/core/powercore.h"

using namespace velmora::platform::wincore;
using namespace wine_tests;

namespace {

bool shutdown_privilege_enabled()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    PRIVILEGE_SET wanted = {};
    wanted.PrivilegeCount = 1;
    wanted.Control = PRIVILEGE_SET_ALL_NECESSARY;
    BOOL held = FALSE;
    const bool ok = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &wanted.Privilege[0].Luid)
        && PrivilegeCheck(token, &wanted, &held);
    CloseHandle(token);
    return ok && held != FALSE;
}

}  // namespace

// Shut-down runs shutdown.exe by its full path, and sleep needs the privilege switched on.
WINE_TEST(powerProgramsAndPrivilege)
{
    const std::wstring folder = system_folder();
    CHECK(!folder.empty());
    CHECK(exists(folder + L"\\shutdown.exe"));
    CHECK(enable_shutdown_privilege());
    CHECK(shutdown_privilege_enabled());
}

// The request lasts until it is taken back: the state read back after it still holds the
// system awake, and after letting go it does not.
WINE_TEST(wakeLockHoldsUntilReleased)
{
    SetThreadExecutionState(ES_CONTINUOUS);  // a known start
    CHECK(keep_system_awake(true));
    CHECK((SetThreadExecutionState(ES_CONTINUOUS) & ES_SYSTEM_REQUIRED) != 0);
    CHECK(keep_system_awake(true));
    CHECK(keep_system_awake(false));
    CHECK((SetThreadExecutionState(ES_CONTINUOUS) & ES_SYSTEM_REQUIRED) == 0);
}

WINE_TEST(privateFontsOnlyFromFontFiles)
{
    CHECK(add_private_font(L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf"));
    const std::wstring folder = scratch_folder(L"fonts");
    CHECK(!add_private_font(folder + L"\\missing.ttf"));
    CHECK(write_file(folder + L"\\text.ttf", "not a font"));
    CHECK(!add_private_font(folder + L"\\text.ttf"));
}
