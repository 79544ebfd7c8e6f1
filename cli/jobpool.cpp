/*
 * Runs a batch of jobs on worker threads while the calling thread collects and prints their
 * results. Workers take job indices from a shared atomic counter and push each result onto a queue
 * guarded by a mutex. The calling thread empties that queue, writes the results and redraws
 * progress. Each job's tracker is kept in function-local statics, and their raw pointers are
 * published through g_trackers so interrupt_running_pool can cancel them. g_interrupted also makes
 * jobs that have not begun finish as cancelled.
 */
#include "cli/jobpool.h"

#include "cli/clioutput.h"
#include "cli/progressdisplay.h"
#include "engine/jobs/outputclaims.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velmora::cli {

namespace {

// Read by the signal handler: the trackers are all created before the handler can see them
// and outlive the pool's run, and cancel() is a lock-free atomic store.
std::atomic<bool> g_interrupted {false};
std::atomic<std::vector<JobTracker *> *> g_trackers {nullptr};

struct Finished
{
    std::size_t index;
    JobResult result;
    double seconds;
};

}  // namespace

void interrupt_running_pool()
{
    g_interrupted.store(true);
    std::vector<JobTracker *> *trackers = g_trackers.load();
    if (trackers != nullptr) {
        for (JobTracker *tracker : *trackers) {
            tracker->cancel();
        }
    }
}

JobPool::JobPool(int workers, ProgressDisplay *display, ResultFormat format, Sizes sizes)
    : _workers(workers)
    , _display(display)
    , _format(format)
    , _sizes(sizes)
{
}

PoolSummary JobPool::run(std::vector<CliJob> jobs, const QStringList &listed_inputs)
{
    // Kept for the life of the process: a signal may arrive on any thread at any moment,
    // so what the handler reads is never freed.
    static std::vector<JobTrackerPtr> trackers;
    static std::vector<JobTracker *> raw_trackers;
    // Unpublished before the vectors change, so a signal arriving during the rebuild finds no list
    // rather than one being modified.
    g_trackers.store(nullptr);
    trackers.clear();
    raw_trackers.clear();
    const auto claims = std::make_shared<OutputClaims>(listed_inputs);
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        // Runs on the worker thread that reports progress; the display takes its own lock before
        // touching its entries.
        trackers.push_back(std::make_shared<JobTracker>([this, index](int percent, const QString &remaining) {
            _display->job_progress(index, percent, remaining);
        }));
        trackers.back()->set_output_claims(claims);
        raw_trackers.push_back(trackers.back().get());
    }
    g_trackers.store(&raw_trackers);
    // An interrupt that came before the list was published cancelled nothing, so it is replayed
    // here on the new trackers.
    if (g_interrupted.load()) {
        interrupt_running_pool();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Finished> finished;
    std::atomic<std::size_t> next {0};
    const auto work = [&]() {
        for (;;) {
            // fetch_add hands each index to exactly one worker, in list order; a worker that draws
            // an index past the end stops.
            const std::size_t index = next.fetch_add(1);
            if (index >= jobs.size()) {
                return;
            }
            JobResult result;
            QElapsedTimer clock;
            clock.start();
            if (g_interrupted.load()) {
                result = JobResult::stopped_by_cancel(QStringLiteral("Cancelled"));
            } else {
                _display->job_started(index, jobs[index].input);
                // The plan is copied and given this job's tracker, so cancellation and progress
                // reach the child this job runs.
                JobPlan plan = jobs[index].plan;
                plan.tracker = trackers[index];
                result = run_job_plan(plan);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            // Elapsed nanoseconds become seconds, e.g. 1500000000 gives 1.5.
            finished.push_back({index, result, static_cast<double>(clock.nsecsElapsed()) / 1e9});
            wake.notify_one();
        }
    };
    std::vector<std::thread> threads;
    // Clamped to between 1 and the job count: 8 workers for 3 jobs start 3 threads, and 0 jobs
    // still start 1 thread, which returns at once.
    const int count = std::max(1, std::min<int>(_workers, static_cast<int>(jobs.size())));
    for (int worker = 0; worker < count; ++worker) {
        threads.emplace_back(work);
    }

    PoolSummary summary;
    summary.results.resize(jobs.size());
    std::size_t reported = 0;
    // Each job pushes exactly one Finished, so this loop ends after jobs.size() results; with no
    // jobs it does not run.
    while (reported < jobs.size()) {
        std::deque<Finished> batch;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The 100 ms timeout lets the progress display redraw even when no job ends. The swap
            // takes the whole queue under the lock, so results are written without blocking the
            // workers.
            wake.wait_for(lock, std::chrono::milliseconds(100), [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        if (!batch.empty()) {
            _display->clear();
        }
        for (const Finished &done : batch) {
            _display->job_finished(done.index);
            write_result(_format, jobs[done.index].input, done.result, done.seconds, _sizes);
            summary.failed += done.result.success ? 0 : 1;
            summary.results[done.index] = done.result;
            ++reported;
        }
        _display->refresh(reported, jobs.size());
    }
    // Every result is in by now, so each worker has seen the counter past the end and the joins
    // return.
    for (std::thread &thread : threads) {
        thread.join();
    }
    _display->clear();
    summary.interrupted = g_interrupted.load();
    return summary;
}

}  // namespace velmora::cli
