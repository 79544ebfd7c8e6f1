#include "platform/wakelock.h"

#include <windows.h>

namespace velmora::platform {

namespace {

class ExecutionStateWakeLock final : public WakeLock
{
public:
    // The display may still turn off; only the system's idle sleep is held back.
    void acquire() override { SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED); }
    void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};

}  // namespace

std::unique_ptr<WakeLock> make_system_wake_lock()
{
    return std::make_unique<ExecutionStateWakeLock>();
}

}  // namespace velmora::platform
