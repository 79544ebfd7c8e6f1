#pragma once

#include <QtGlobal>

namespace velmora::platform {

enum class TitleBarTheme { Light, Dark };

// Switches a top-level window's native title bar between the dark and the light look
// (Windows: DwmSetWindowAttribute with DWMWA_USE_IMMERSIVE_DARK_MODE). Failures are ignored;
// elsewhere the window manager draws the frame and this does nothing.
void set_title_bar_theme(quintptr native_window, TitleBarTheme theme);

}  // namespace velmora::platform
