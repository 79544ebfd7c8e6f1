#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmora::cli {

class ProgressDisplay;

// One unit of work: a label (the file as given) and the engine call that does it.
struct CliJob
{
    QString input;
    std::function<JobResult(const JobTrackerPtr &tracker)> run;
};

struct PoolSummary
{
    int failed = 0;
    bool interrupted = false;
};

// Runs jobs on a fixed number of worker threads, started in list order. The calling thread
// writes one result line per job as it ends and keeps the progress display up to date.
// Ctrl+C cancels every job through its tracker (jobs not yet started report "Cancelled");
// run() returns only when every job, and so every child process, has ended.
class JobPool final
{
public:
    JobPool(int workers, ProgressDisplay *display);

    PoolSummary run(std::vector<CliJob> jobs);

private:
    int _workers;
    ProgressDisplay *_display;
};

// Cancels every job of the running pool; safe to call from a signal handler.
void interrupt_running_pool();

}  // namespace velmora::cli
