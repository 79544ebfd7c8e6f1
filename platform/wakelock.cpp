/*
 * Calls acquire or release only when the job count crosses between zero and non-zero, so requests
 * never stack.
 */
#include "platform/wakelock.h"

namespace velmora {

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
        _lock.acquire();
    } else {
        _lock.release();
    }
}

}  // namespace velmora
