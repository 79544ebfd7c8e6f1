#include "platform/titlebar.h"

namespace velmora::platform {

void set_title_bar_theme(quintptr, TitleBarTheme)
{
    // The window manager draws the frame in the desktop's own theme.
}

}  // namespace velmora::platform
