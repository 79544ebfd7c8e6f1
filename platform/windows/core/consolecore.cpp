/*
 * Installs one process-wide console control handler that passes Ctrl+C, Break, close, log-off and
 * shut-down to a stored callback. The atomics let the system's handler thread read the callback
 * while the program replaces it. Also switches the console's output code page to UTF-8 and back.
 */
#include "platform/windows/core/consolecore.h"

#include <atomic>

namespace velmora::platform::wincore {

namespace {

// Longer than the system gives a closing console (5 s), so the handler never returns, and so
// ends the process, before the system does.
constexpr DWORD CLOSE_WAIT_MS = 10000;

std::atomic<ConsoleNotify> g_notify {nullptr};
std::atomic<bool> g_installed {false};

BOOL WINAPI on_console_event(DWORD event)
{
    return handle_console_event(event, CLOSE_WAIT_MS);
}

}  // namespace

bool watch_console_events(ConsoleNotify notify)
{
    g_notify.store(notify);
    // exchange lets only the first call install the handler; later calls have already stored their
    // callback above.
    if (g_installed.exchange(true)) {
        return true;
    }
    if (SetConsoleCtrlHandler(&on_console_event, TRUE) == FALSE) {
        // The flag is cleared after a refusal, so a later call tries again.
        g_installed.store(false);
        return false;
    }
    return true;
}

BOOL handle_console_event(DWORD event, DWORD wait_ms)
{
    const ConsoleNotify notify = g_notify.load();
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        if (notify != nullptr) {
            notify();
        }
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        if (notify != nullptr) {
            notify();
        }
        Sleep(wait_ms);
        return TRUE;
    default:
        return FALSE;
    }
}

UINT use_utf8_console_output()
{
    const UINT previous = GetConsoleOutputCP();
    // 0 means there is no console; a page already UTF-8 also gives 0, so restore leaves it as it
    // is.
    if (previous == 0 || previous == CP_UTF8) {
        return 0;
    }
    return SetConsoleOutputCP(CP_UTF8) != FALSE ? previous : 0;
}

void restore_console_output(UINT code_page)
{
    if (code_page != 0) {
        SetConsoleOutputCP(code_page);
    }
}

}  // namespace velmora::platform::wincore
