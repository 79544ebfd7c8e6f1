#include "platform/wakelock.h"

#include <atomic>

namespace velmora {

namespace {

std::atomic<WakeLock *> g_test_wake_lock{nullptr};

WakeLock &currentWakeLock()
{
    WakeLock *replacement = g_test_wake_lock.load();
    return replacement != nullptr ? *replacement : platform::system_wake_lock();
}

}  // namespace

void set_wake_lock_for_testing(WakeLock *lock)
{
    g_test_wake_lock.store(lock);
}

KeepAwake::~KeepAwake()
{
    follow_active_jobs(0);
}

void KeepAwake::follow_active_jobs(int active_jobs)
{
    const bool wanted = active_jobs > 0;
    if (wanted == _held) {
        return;
    }
    _held = wanted;
    if (wanted) {
        currentWakeLock().acquire();
    } else {
        currentWakeLock().release();
    }
}

}  // namespace velmora
