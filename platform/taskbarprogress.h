#pragma once

#include <QtGlobal>

namespace velmora {

// The states of the taskbar button's progress indicator, with ITaskbarList3's values.
enum class TaskbarState { NoProgress = 0, Indeterminate = 1, Normal = 2, Error = 4, Paused = 8 };

// Shows value out of total on the window's taskbar button. Windows: a new ITaskbarList3 per
// call. Linux: the launcher entry of velmora.desktop, for docks that follow it. Every failure
// is ignored.
void set_taskbar_progress(quintptr native_window, int value, int total = 100,
                          TaskbarState state = TaskbarState::Normal);

}  // namespace velmora
