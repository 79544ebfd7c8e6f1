#pragma once

#include "app/jobs.h"
#include "app/runchoices.h"
#include "engine/jobs/mode.h"
#include "translations/translations.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QThreadPool;
class QTimer;
class QWidget;

namespace velmora {

class FileList;
class FileRow;
class Signals;
struct RunState;

// Turns rows into jobs on the window's pool and takes their progress and results back:
// a batch of every runnable row, a single row, cancelling everything, and the
// apply-to-all action. User-interface thread only; the jobs report through one Signals
// carrier each, and a row removed meanwhile is counted but never touched. It reads no widget
// of the main page: the page's choices come as values when a run starts.
class BatchRunner final : public QObject
{
    Q_OBJECT

public:
    struct Context
    {
        QWidget *window = nullptr;  // info bars go here
        FileList *list = nullptr;
        QThreadPool *pool = nullptr;
        RunState *state = nullptr;
        Translator t;
        std::function<Mode()> mode;
        // The main page's choices as they stand; asked once when a run starts.
        std::function<RunChoices()> choices;
        // Sets the main action's caption.
        std::function<void(const QString &caption)> set_caption;
        std::function<void(bool lock)> lock_ui;
        std::function<void(int active_jobs)> active_jobs_changed;
        std::function<void(int average)> overall_progress;
        // The last active job has reported: the completion sequence runs.
        std::function<void()> run_finished;
    };

    BatchRunner(Context context, QObject *parent);

    void run_all(bool zip);
    void run_single(FileRow *row);
    // Runs again, as a batch without a ZIP, only the rows whose last job failed (a cancelled
    // job is no failure), with their options as they are now; nothing while jobs are active.
    // A join is one job over every row, so a failed join runs whole again.
    void retry_failed();
    // Whether some listed row's last job failed.
    bool has_failed_rows() const;
    void apply_to_all();
    void cancel_all();

    // Whether a job of this row has not reported its result yet (after a cancel too, until
    // the cancelled job ends). Its progress and result are drawn on the row.
    bool runs(const FileRow *row) const;

    // row is null when the row was removed after its job started.
    void on_result(FileRow *row, const JobResult &result);

    // Closing the window: later runs submit nothing.
    void stop_accepting() { _accepting = false; }

private:
    void _set_active(int active_jobs);
    // A batch over these rows, which must not be empty.
    void _run_rows(const QList<FileRow *> &rows, bool zip);
    // The row's job around its plan: its tracker, carrier and the run's cancel flag.
    WindowJob _prepare(FileRow *row, JobPlan plan);
    void _submit(WindowJob job);
    JobPlan _plan_for(FileRow *row, const QString &output_dir, const EngineSettings &settings) const;
    void _start_join(const QList<FileRow *> &rows, const RunChoices &choices, const EngineSettings &settings);
    void _end_without_jobs();

    // A job's progress waits for the next frame of the screen; only the latest of a job counts.
    void _queue_progress(const Signals *carrier, const QPointer<FileRow> &row, int percent, const QString &remaining);
    // Draws the progress that came since the last frame, and the overall average once.
    void _draw_progress();
    // The row's job reported its result: its last progress is drawn first.
    void _draw_progress_of(const Signals *carrier);

    quint64 _claim_owner_of(FileRow *row);
    // The row's delete button while its job runs.
    void _cancel_row(FileRow *row);

    Context _c;
    bool _accepting = true;
    // The carrier of each row's latest job, until its result arrives: a result of an earlier
    // job of the same row (one cancelled and run again) is counted but no longer drawn on the
    // row. The row itself holds neither the carrier nor the tracker.
    QHash<const FileRow *, QPointer<Signals>> _current;
    // Every job of the run whose result has not arrived, by its carrier (a row may have a
    // cancelled job still ending beside its new one). Cancel All reaches them through this,
    // not through the list: a row cleared from the list may still carry a running job.
    QHash<const Signals *, JobTrackerPtr> _running;
    // The output-claim owner of each row (see OutputClaims); a number, not the row's address,
    // so that a later row made at a removed row's address is someone else. Dropped with the row.
    QHash<const FileRow *, quint64> _claim_owners;
    struct Progress
    {
        QPointer<FileRow> row;
        int percent = 0;
        QString remaining;
    };
    // The latest progress of each job since the last frame, by its carrier. One timer for the
    // whole list, at the screen's refresh rate: a job reports several times a second, and
    // each drawing of a row costs a layout, a paint and, with a screen reader, a message.
    QHash<const Signals *, Progress> _progress;
    QTimer *_frame;
};

}  // namespace velmora
