#include "app/jobs.h"

#include "app/signals.h"
#include "platform/threadpriority.h"

namespace velmora {

std::function<void()> make_job(WindowJob job)
{
    return [job = std::move(job)] {
        // Once per worker thread: conversions give way to the window when the processors are busy.
        static thread_local const bool lowered = [] {
            platform::lower_current_thread_priority();
            return true;
        }();
        Q_UNUSED(lowered)
        const JobResult result = run_job_plan(job.plan);
        emit job.carrier->result(job.row, result);
    };
}

}  // namespace velmora
