#pragma once

#include <windows.h>
#include <shobjidl.h>

// What the shell draws around a top-level window (its taskbar button, its title bar), without Qt.
namespace velmora::platform::wincore {

// Shows value out of total on the window's taskbar button, in that state (TBPF_NOPROGRESS
// hides it), through a new ITaskbarList3. S_OK or the failure; a failure changes nothing.
HRESULT show_taskbar_progress(HWND window, ULONGLONG value, ULONGLONG total, TBPFLAG state);

// Switches the window's title bar between the dark and the light look
// (DWMWA_USE_IMMERSIVE_DARK_MODE). Before Windows 10 20H1 the attribute is unknown and this
// fails, leaving the light look.
HRESULT use_dark_title_bar(HWND window, bool dark);

}  // namespace velmora::platform::wincore
