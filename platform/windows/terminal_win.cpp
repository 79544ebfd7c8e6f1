#include "platform/terminal.h"

#include "platform/windows/core/consolecore.h"

#include <cstdlib>

#include <windows.h>

namespace velmora::platform {

namespace {

// The console belongs to the shell the tool was started from; the mode changed for the
// progress display is put back when the process ends, or that shell would keep it.
DWORD g_original_mode = 0;
bool g_mode_changed = false;

void restore_console_mode()
{
    if (g_mode_changed) {
        SetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), g_original_mode);
        g_mode_changed = false;
    }
}

// The shell's output code page, put back when the process exits; 0 when it was not changed.
UINT g_original_code_page = 0;

void restore_console_code_page()
{
    wincore::restore_console_output(g_original_code_page);
    g_original_code_page = 0;
}

}  // namespace

bool stderr_is_terminal()
{
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetConsoleMode(handle, &mode) == FALSE) {
        return false;
    }
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        return true;
    }
    // Without virtual terminal processing the progress lines could not be redrawn in place.
    if (SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == FALSE) {
        return false;
    }
    if (!g_mode_changed) {
        g_original_mode = mode;
        g_mode_changed = true;
        std::atexit(restore_console_mode);
    }
    return true;
}

int stderr_columns()
{
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) != FALSE) {
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
    return 80;
}

void write_utf8_to_console()
{
    if (g_original_code_page != 0) {
        return;
    }
    g_original_code_page = wincore::use_utf8_console_output();
    if (g_original_code_page != 0) {
        std::atexit(restore_console_code_page);
    }
}

const char *windowless_platform_plugin()
{
    return nullptr;
}

}  // namespace velmora::platform
