#pragma once

#include <QStringList>

#include <atomic>
#include <memory>

namespace velmora {

class OutputClaims;
struct JobResult;

// The counters of the run in progress, kept by the window and changed only on the
// user-interface thread. The cancel-all flag is the one value workers read: every job holds
// the flag of the run it was submitted to, so a fresh run gets a fresh flag and a late job
// of an earlier run still sees its own run cancelled.
struct RunState
{
    int _active_jobs = 0;
    // The run's finished jobs by how they ended; a cancelled job is not a failed one.
    int _done_count = 0;
    int _fail_count = 0;
    int _cancel_count = 0;
    // What the run's compressions took off their files' sizes, in bytes, less what any grew.
    qint64 _saved_bytes = 0;
    QStringList _converted_paths;
    std::shared_ptr<std::atomic_bool> _cancelled_all = std::make_shared<std::atomic_bool>(false);
    bool _zip_after = false;
    // The listed inputs and the outputs claimed by the jobs of the run in progress (a batch,
    // or a single-row run started while nothing was active); set when that run starts.
    std::shared_ptr<OutputClaims> _claims;

    // A batch, or a single-row run while nothing is active, starts from here.
    void start_fresh(bool zip_after);
    // A job of the run has ended: its outcome, output and sizes are counted.
    void count(const JobResult &result);
};

}  // namespace velmora
