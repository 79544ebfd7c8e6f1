#include "platform/windows/core/windowcore.h"

#include <dwmapi.h>

namespace velmora::platform::wincore {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK and mingw-w64 headers do not name it.
constexpr DWORD USE_IMMERSIVE_DARK_MODE = 20;

}  // namespace

HRESULT show_taskbar_progress(HWND window, ULONGLONG value, ULONGLONG total, TBPFLAG state)
{
    // Qt has already set up COM on the interface thread; then this only counts a reference.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ITaskbarList3 *taskbar = nullptr;
    HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                      reinterpret_cast<void **>(&taskbar));
    if (SUCCEEDED(result) && taskbar != nullptr) {
        result = taskbar->HrInit();
        if (SUCCEEDED(result)) {
            // The state is set even when the value was not: hiding the bar must not hang on it.
            const HRESULT value_set = taskbar->SetProgressValue(window, value, total);
            const HRESULT state_set = taskbar->SetProgressState(window, state);
            result = FAILED(value_set) ? value_set : state_set;
        }
        taskbar->Release();
    }
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
    return result;
}

HRESULT use_dark_title_bar(HWND window, bool dark)
{
    const BOOL value = dark ? TRUE : FALSE;
    return DwmSetWindowAttribute(window, USE_IMMERSIVE_DARK_MODE, &value, sizeof(value));
}

}  // namespace velmora::platform::wincore
