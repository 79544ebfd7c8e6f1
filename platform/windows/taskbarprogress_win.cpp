#include "platform/taskbarprogress.h"

#include "platform/windows/core/windowcore.h"

namespace velmora {

// Shows progress on the window's taskbar button; a negative value or total is clamped to 0 before
// widening, and state is cast straight to TBPFLAG, so TaskbarState's values have to match those
// flags.
void set_taskbar_progress(quintptr native_window, int value, int total, TaskbarState state)
{
    platform::wincore::show_taskbar_progress(reinterpret_cast<HWND>(native_window),
                                             static_cast<ULONGLONG>(qMax(0, value)),
                                             static_cast<ULONGLONG>(qMax(0, total)), static_cast<TBPFLAG>(state));
}

}  // namespace velmora
