#include "platform/interrupt.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace velmora::platform {

namespace {

std::atomic<InterruptHandler> g_handler{nullptr};

void onSignal(int)
{
    const InterruptHandler handler = g_handler.load();
    if (handler != nullptr) {
        handler();
    }
}

}  // namespace

void on_interrupt(InterruptHandler handler)
{
    g_handler.store(handler);
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace velmora::platform
