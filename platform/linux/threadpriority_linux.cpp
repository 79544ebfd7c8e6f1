#include "platform/threadpriority.h"

#include "platform/linux/niceness.h"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

constexpr int WORKER_NICENESS_STEP = 5;

id_t currentThreadId()
{
    return static_cast<id_t>(::syscall(SYS_gettid));
}

}  // namespace

int niceness::of_current_thread()
{
    errno = 0;
    const int value = ::getpriority(PRIO_PROCESS, currentThreadId());
    return errno == 0 ? value : 0;
}

void lower_current_thread_priority()
{
    // PRIO_PROCESS with a thread id sets this thread's niceness only.
    const int current = niceness::of_current_thread();
    // Never raised: a thread already at the background level or below stays where it is.
    if (current < niceness::BACKGROUND) {
        ::setpriority(PRIO_PROCESS, currentThreadId(), std::min(current + WORKER_NICENESS_STEP, niceness::BACKGROUND));
    }
}

}  // namespace velmora::platform
