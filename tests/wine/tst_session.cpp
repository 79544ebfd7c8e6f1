#include "check.h"
#include "helpers.h"

#include "platform/windows/core/consolecore.h"
#include "platform/windows/core/instancecore.h"
#include "platform/windows/core/knownfoldercore.h"

#include <atomic>

using namespace velmora::platform::wincore;
using namespace wine_tests;

namespace {

std::atomic<int> g_notified {0};

void count_notification()
{
    ++g_notified;
}

}  // namespace

// The names single_instance_mutex_name and single_instance_pipe_name build from the SID and
// the session: one claim per user, and why only the claim's holder may listen.
WINE_TEST(singleInstanceMutexAndPipe)
{
    const std::wstring sid = current_user_sid();
    CHECK(sid.compare(0, 4, L"S-1-") == 0);
    const std::wstring mutex_name = L"Local\\Velmora_SingleInstance_Server-" + sid;
    HANDLE first = nullptr;
    HANDLE second = nullptr;
    CHECK(claim_mutex(mutex_name, &first) == MutexClaim::First);
    CHECK(claim_mutex(mutex_name, &second) == MutexClaim::AlreadyRunning);
    CHECK(second == nullptr);
    release_mutex(first);
    CHECK(claim_mutex(mutex_name, &second) == MutexClaim::First);
    release_mutex(second);

    // A second server of the same pipe name is simply another instance of it: nothing but the
    // claim keeps two windows from listening.
    const std::wstring pipe_name =
        L"\\\\.\\pipe\\Velmora_SingleInstance_Server-" + sid + L"-" + std::to_wstring(current_session());
    const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED;
    const HANDLE server =
        CreateNamedPipeW(pipe_name.c_str(), mode, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    CHECK(server != INVALID_HANDLE_VALUE);
    const HANDLE twin =
        CreateNamedPipeW(pipe_name.c_str(), mode, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    CHECK(twin != INVALID_HANDLE_VALUE);
    const HANDLE client =
        CreateFileW(pipe_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(client != INVALID_HANDLE_VALUE);
    CHECK_EQUAL(pipe_server_process(client), GetCurrentProcessId());
    CHECK(is_same_user_and_session(GetCurrentProcessId()));
    CHECK(!is_same_user_and_session(0));
    CloseHandle(client);
    CloseHandle(twin);
    CloseHandle(server);
}

WINE_TEST(fontsFolderIsKnown)
{
    const std::wstring fonts = known_folder(FOLDERID_Fonts);
    CHECK(!fonts.empty());
    const DWORD attributes = GetFileAttributesW(fonts.c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    CHECK(!known_folder(FOLDERID_LocalAppData).empty());
}

// Ctrl+C and a closed console both reach the program; for a close the handler holds the
// process while the program cleans up, since the system ends it once the handler returns.
WINE_TEST(consoleControlHandler)
{
    CHECK(watch_console_events(&count_notification));
    g_notified = 0;
    CHECK(handle_console_event(CTRL_C_EVENT, 0) == TRUE);
    CHECK_EQUAL(g_notified.load(), 1);
    for (const DWORD event : {DWORD(CTRL_CLOSE_EVENT), DWORD(CTRL_LOGOFF_EVENT), DWORD(CTRL_SHUTDOWN_EVENT)}) {
        const DWORD started = GetTickCount();
        CHECK(handle_console_event(event, 150) == TRUE);
        CHECK(GetTickCount() - started >= 100);
    }
    CHECK_EQUAL(g_notified.load(), 4);
    CHECK(handle_console_event(99, 0) == FALSE);
    CHECK_EQUAL(g_notified.load(), 4);
}

WINE_TEST(utf8ConsoleOutputIsRestored)
{
    const UINT before = GetConsoleOutputCP();
    const UINT replaced = use_utf8_console_output();
    if (before != 0 && before != CP_UTF8) {
        CHECK_EQUAL(replaced, before);
        CHECK_EQUAL(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
    }
    restore_console_output(replaced);
    CHECK_EQUAL(GetConsoleOutputCP(), before);
}
