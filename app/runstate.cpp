/*
 * Resets a run's counters and tallies its finished jobs: start_fresh clears them and gives the new
 * run its own cancel flag, and count files each JobResult under done, cancelled or failed.
 */
#include "app/runstate.h"

#include "engine/jobs/jobrecords.h"

namespace velmora {

void RunState::start_fresh(bool zip_after)
{
    _zip_after = zip_after;
    _converted_paths.clear();
    _done_count = 0;
    _fail_count = 0;
    _cancel_count = 0;
    _saved_bytes = 0;
    // Jobs of an earlier run keep the flag they were given.
    _cancelled_all = std::make_shared<std::atomic_bool>(false);
    _claims.reset();
}

void RunState::count(const JobResult &result)
{
    if (result.success) {
        ++_done_count;
        _converted_paths.append(result.message);
        if (result.sizes_measured()) {
            // An output larger than its input lowers this total.
            _saved_bytes += result.input_bytes - result.output_bytes;
        }
    } else if (result.cancelled) {
        ++_cancel_count;
    } else {
        ++_fail_count;
    }
}

}  // namespace velmora
