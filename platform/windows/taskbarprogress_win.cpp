#include "platform/taskbarprogress.h"

#include <shobjidl.h>
#include <windows.h>

namespace velmora {

void set_taskbar_progress(quintptr native_window, int value, int total, TaskbarState state)
{
    const HWND window = reinterpret_cast<HWND>(native_window);
    // Qt has already set up COM on the interface thread; then this only counts a reference.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ITaskbarList3 *taskbar = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                   reinterpret_cast<void **>(&taskbar)))
        && taskbar != nullptr) {
        if (SUCCEEDED(taskbar->HrInit())) {
            taskbar->SetProgressValue(window, static_cast<ULONGLONG>(qMax(0, value)),
                                      static_cast<ULONGLONG>(qMax(0, total)));
            taskbar->SetProgressState(window, static_cast<TBPFLAG>(state));
        }
        taskbar->Release();
    }
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
}

}  // namespace velmora
