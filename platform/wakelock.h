#pragma once

#include <memory>

namespace velmora {

// Keeps the machine from sleeping on its own while jobs run. Used on the user-interface
// thread only: Windows ties the request to the thread that made it.
class WakeLock
{
public:
    WakeLock() = default;
    WakeLock(const WakeLock &) = delete;
    WakeLock &operator=(const WakeLock &) = delete;
    virtual ~WakeLock() = default;

    virtual void acquire() = 0;
    virtual void release() = 0;
};

// Follows the number of active jobs: holds the wake lock from the first job (0 → 1) until
// none remains, and lets it go when destroyed. The window owns one and reports every change
// of its active count to it; the lock must outlive it.
class KeepAwake final
{
public:
    explicit KeepAwake(WakeLock &lock)
        : _lock(lock)
    {
    }
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;
    ~KeepAwake();

    void follow_active_jobs(int active_jobs);
    bool held() const { return _held; }

private:
    WakeLock &_lock;
    bool _held = false;
};

namespace platform {

// The system's wake lock, one per OS; failures (no system bus) leave the machine as it is.
// The window program owns it.
std::unique_ptr<WakeLock> make_system_wake_lock();

}  // namespace platform

}  // namespace velmora
