#include "platform/titlebar.h"

#include <dwmapi.h>
#include <windows.h>

namespace velmora::platform {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK and mingw-w64 headers do not name it.
constexpr DWORD USE_IMMERSIVE_DARK_MODE = 20;

}  // namespace

void set_title_bar_theme(quintptr native_window, TitleBarTheme theme)
{
    const int dark = theme == TitleBarTheme::Dark ? 1 : 0;
    // The result is not looked at: before Windows 10 20H1 the attribute is simply unknown.
    DwmSetWindowAttribute(reinterpret_cast<HWND>(native_window), USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

}  // namespace velmora::platform
