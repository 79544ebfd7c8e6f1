#include "platform/threadpriority.h"

#include <windows.h>

namespace velmora::platform {

// Lowers the calling thread to below-normal priority; a failure is not reported.
void lower_current_thread_priority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace velmora::platform
