/*
 * Provides the system wake lock as a thin WakeLock whose acquire and release switch the Windows
 * core's keep-awake state on and off.
 */
#include "platform/wakelock.h"

#include "platform/windows/core/powercore.h"

namespace velmora::platform {

namespace {

class ExecutionStateWakeLock final : public WakeLock
{
public:
    void acquire() override { wincore::keep_system_awake(true); }
    void release() override { wincore::keep_system_awake(false); }
};

}  // namespace

std::unique_ptr<WakeLock> make_system_wake_lock()
{
    return std::make_unique<ExecutionStateWakeLock>();
}

}  // namespace velmora::platform
