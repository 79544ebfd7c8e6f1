#include "platform/hiddenwindow.h"

namespace velmora::platform {

// A console program opens no window of its own here.
void hide_child_window(QProcess &)
{
}

}  // namespace velmora::platform
