#pragma once

#include "cli/clioutput.h"
#include "cli/clirequest.h"
#include "engine/jobs/jobplan.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace velmora::cli {

class ProgressDisplay;

// One unit of work: a label (the file as given) and the plan the engine runs; the pool gives
// the plan its tracker.
struct CliJob
{
    QString input;
    JobPlan plan;
};

struct PoolSummary
{
    int failed = 0;  // jobs that did not succeed, the cancelled ones too: each printed "failed"
    bool interrupted = false;
    std::vector<JobResult> results;  // by job, in the order given
};

// Runs jobs on a fixed number of worker threads, started in list order. The calling thread
// writes one result line per job as it ends and keeps the progress display up to date.
// Ctrl+C cancels every job through its tracker (jobs not yet started report "Cancelled");
// run() returns only when every job, and so every child process, has ended.
//
// One run is one batch with one output register: no job writes over one of listed_inputs
// (every file given on the command line) or over another job's output. Each job is the
// owner of its claims; a job that fails gives them back once its result is in.
class JobPool final
{
public:
    JobPool(int workers, ProgressDisplay *display, ResultFormat format = ResultFormat::Lines,
            Sizes sizes = Sizes::Left);

    PoolSummary run(std::vector<CliJob> jobs, const QStringList &listed_inputs);

private:
    int _workers;
    ProgressDisplay *_display;
    ResultFormat _format;
    Sizes _sizes;  // JSON lines carry the input's and the output's sizes (compress)
};

// Cancels every job of the running pool; safe to call from a signal handler.
void interrupt_running_pool();

}  // namespace velmora::cli
