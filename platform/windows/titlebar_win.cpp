#include "platform/titlebar.h"

#include "platform/windows/core/windowcore.h"

namespace velmora::platform {

// Asks the window core for a dark title bar only when the theme is Dark, and for a light one
// otherwise.
void set_title_bar_theme(quintptr native_window, TitleBarTheme theme)
{
    wincore::use_dark_title_bar(reinterpret_cast<HWND>(native_window), theme == TitleBarTheme::Dark);
}

}  // namespace velmora::platform
