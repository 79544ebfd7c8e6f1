#pragma once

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

// Installs a stand-in (not owned; it must outlive its use); nullptr restores the system's.
void set_wake_lock_for_testing(WakeLock *lock);

// Follows the number of active jobs: holds the wake lock from the first job (0 → 1) until
// none remains, and lets it go when destroyed. The window owns one and reports every change
// of its active count to it.
class KeepAwake final
{
public:
    KeepAwake() = default;
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;
    ~KeepAwake();

    void follow_active_jobs(int active_jobs);
    bool held() const { return _held; }

private:
    bool _held = false;
};

namespace platform {

// The system's wake lock, one per OS; failures (no system bus) leave the machine as it is.
WakeLock &system_wake_lock();

}  // namespace platform

}  // namespace velmora
