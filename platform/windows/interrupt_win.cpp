#include "platform/interrupt.h"

#include <atomic>

#include <windows.h>

namespace velmora::platform {

namespace {

std::atomic<InterruptHandler> g_handler{nullptr};

BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    const InterruptHandler handler = g_handler.load();
    if (handler != nullptr) {
        handler();
    }
    return TRUE;
}

}  // namespace

void on_interrupt(InterruptHandler handler)
{
    g_handler.store(handler);
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

}  // namespace velmora::platform
