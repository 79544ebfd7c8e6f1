#include "app/batchrunner.h"

#include "app/completion.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/runstate.h"
#include "app/signals.h"
#include "engine/enginesettings.h"
#include "engine/jobs/itemfields.h"
#include "engine/jobs/outputclaims.h"
#include "fluent/infobar.h"
#include "rows/filerow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace velmora {

namespace {

// Makes the run's typed output folder; what a row that cannot run says, or empty.
QString output_folder_failure(const QString &output_dir)
{
    const QString reason = make_run_output_folder(output_dir);
    return reason.isEmpty() ? QString() : QStringLiteral("Cannot create the output folder: ") + reason;
}

}  // namespace

namespace {

// A frame of the screen the window is on, or of the primary screen; 60 Hz when none says.
int frame_ms(const QWidget *window)
{
    const QScreen *screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const qreal rate = screen != nullptr && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
    return std::max(1, qRound(1000.0 / rate));
}

}  // namespace

BatchRunner::BatchRunner(Context context, QObject *parent)
    : QObject(parent)
    , _c(std::move(context))
    , _frame(new QTimer(this))
{
    // Results cross from the workers as queued calls.
    qRegisterMetaType<JobResult>();
    _frame->setSingleShot(true);
    connect(_frame, &QTimer::timeout, this, [this] { _draw_progress(); });
}

void BatchRunner::cancel_all()
{
    _c.state->_cancelled_all->store(true);
    for (const JobTrackerPtr &tracker : qAsConst(_running)) {
        tracker->cancel();
    }
}

void BatchRunner::run_all(bool zip)
{
    RunState &state = *_c.state;
    if (state._active_jobs > 0) {
        cancel_all();
        return;
    }
    // Rows may still be on their way in slices; the batch takes them all.
    _c.list->flush_pending();
    QList<FileRow *> rows;
    for (FileRow *row : _c.list->rows()) {
        if (row->action_enabled()) {
            rows.append(row);
        }
    }
    if (rows.isEmpty() || !_accepting) {
        return;
    }
    _run_rows(rows, zip);
}

bool BatchRunner::has_failed_rows() const
{
    const QList<FileRow *> &rows = _c.list->rows();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [](const FileRow *row) { return row->state().status == RowStatus::Failed; });
}

void BatchRunner::retry_failed()
{
    if (_c.state->_active_jobs > 0 || !_accepting || !has_failed_rows()) {
        return;
    }
    const bool join = _c.mode() == Mode::Join;
    QList<FileRow *> rows;
    for (FileRow *row : _c.list->rows()) {
        if (row->action_enabled() && (join || row->state().status == RowStatus::Failed)) {
            rows.append(row);
        }
    }
    if (!rows.isEmpty()) {
        _run_rows(rows, false);
    }
}

void BatchRunner::_run_rows(const QList<FileRow *> &rows, bool zip)
{
    RunState &state = *_c.state;
    state.start_fresh(zip);
    // No job of the batch may write over a listed file, whether or not its row runs.
    state._claims = std::make_shared<OutputClaims>(_c.list->listed_paths());
    _c.list->repaint();

    // The page's choices and the engine's settings as they stand now are the whole run's: a
    // setting changed while its jobs wait reaches only later runs.
    const RunChoices choices = _c.choices();
    const EngineSettings settings = engine_settings_from_store();
    const QString &output_dir = choices.output_dir;
    const QString failure = output_folder_failure(output_dir);
    if (!failure.isEmpty()) {
        // Nothing can be written: every row says why, and the window stays unlocked.
        for (FileRow *row : rows) {
            row->set_done(false, failure);
        }
        state._fail_count = static_cast<int>(rows.size());
        return;
    }

    _c.set_caption(_c.t(QStringLiteral("cancel_all"), {}));
    _set_active(static_cast<int>(rows.size()));
    _c.lock_ui(true);

    if (_c.mode() == Mode::Join) {
        _start_join(rows, choices, settings);
        return;
    }
    // Every row is prepared before the first job is handed out, so that the workers' first
    // FFmpeg starts do not compete with this thread while it still prepares rows.
    std::vector<WindowJob> jobs;
    jobs.reserve(static_cast<std::size_t>(rows.size()));
    for (FileRow *row : rows) {
        jobs.push_back(_prepare(row, _plan_for(row, output_dir, settings)));
    }
    for (WindowJob &job : jobs) {
        _submit(std::move(job));
    }
}

void BatchRunner::_start_join(const QList<FileRow *> &rows, const RunChoices &choices, const EngineSettings &settings)
{
    // The first video carries the join's result, even when another kind of file leads.
    FileRow *carrier = nullptr;
    QStringList paths;
    for (FileRow *row : rows) {
        if (!is_join_input(row->item().path)) {
            row->set_done(false, not_a_video_text());
            _set_active(_c.state->_active_jobs - 1);
            continue;
        }
        paths.append(row->item().path);
        if (carrier == nullptr) {
            carrier = row;
            continue;
        }
        // Part of the join: the carrier's result is the output.
        row->set_done(true);
        _set_active(_c.state->_active_jobs - 1);
    }
    if (carrier == nullptr) {
        _set_active(0);
        _end_without_jobs();
        return;
    }
    const QString output = join_output_path(choices.output_dir, paths.constFirst(), choices.join_format);
    _submit(_prepare(carrier, plan_join_job(paths, output, choices.watermark, settings)));
}

void BatchRunner::_end_without_jobs()
{
    _c.lock_ui(false);
    _c.set_caption(_c.t(action_caption_key(_c.mode()), {}));
}

void BatchRunner::run_single(FileRow *row)
{
    // A row the user cancelled may run again while its cancelled job still ends.
    if (row == nullptr || !_accepting || (runs(row) && row->state().status == RowStatus::Running)) {
        return;
    }
    // As a batch does: a typed folder is made first, and the row fails when it cannot be.
    const QString output_dir = _c.choices().output_dir;
    const QString failure = output_folder_failure(output_dir);
    if (!failure.isEmpty()) {
        row->set_done(false, failure);
        return;
    }
    RunState &state = *_c.state;
    if (state._active_jobs == 0) {
        // Nothing runs: no earlier batch's cancel, zip, counts or claims carry over.
        state.start_fresh(false);
    }
    // Files still waiting to become rows count as listed too (listed_paths has them).
    if (state._claims) {
        state._claims->add_inputs(_c.list->listed_paths());
    } else {
        state._claims = std::make_shared<OutputClaims>(_c.list->listed_paths());
    }
    _set_active(state._active_jobs + 1);
    _c.lock_ui(true);
    _submit(_prepare(row, _plan_for(row, output_dir, engine_settings_from_store())));
}

WindowJob BatchRunner::_prepare(FileRow *row, JobPlan plan)
{
    row->set_converting();
    auto *carrier = new Signals;
    carrier->setParent(this);
    QObject *identity = row;
    auto tracker = std::make_shared<JobTracker>([carrier, identity](int percent, const QString &remaining) {
        emit carrier->progress(identity, percent, remaining);
    });
    tracker->set_output_claims(_c.state->_claims, _claim_owner_of(row));
    _current.insert(row, carrier);
    connect(row, &FileRow::cancel_requested, this, &BatchRunner::_cancel_row, Qt::UniqueConnection);
    _running.insert(carrier, tracker);

    const QPointer<FileRow> guard(row);
    connect(carrier, &Signals::progress, this, [this, guard, carrier](QObject *, int percent, const QString &rest) {
        _queue_progress(carrier, guard, percent, rest);
    });
    connect(carrier, &Signals::result, this, [this, guard, carrier](QObject *, const JobResult &result) {
        _draw_progress_of(carrier);
        FileRow *shown = nullptr;
        if (guard && _current.value(guard.data()) == carrier) {
            shown = guard.data();
            _current.remove(shown);
        }
        _running.remove(carrier);
        on_result(shown, result);
        carrier->deleteLater();
    });

    plan.tracker = tracker;
    plan.cancelled_all = _c.state->_cancelled_all;
    return {std::move(plan), identity, carrier};
}

bool BatchRunner::runs(const FileRow *row) const
{
    return _current.contains(row);
}

void BatchRunner::_cancel_row(FileRow *row)
{
    const Signals *carrier = _current.value(row);
    if (const JobTrackerPtr tracker = _running.value(carrier)) {
        tracker->cancel();
    }
}

quint64 BatchRunner::_claim_owner_of(FileRow *row)
{
    if (const auto known = _claim_owners.constFind(row); known != _claim_owners.constEnd()) {
        return known.value();
    }
    const quint64 owner = JobTracker::next_id();
    _claim_owners.insert(row, owner);
    const FileRow *key = row;  // only a key once the row is being destroyed
    connect(row, &QObject::destroyed, this, [this, key] { _claim_owners.remove(key); });
    return owner;
}

JobPlan BatchRunner::_plan_for(FileRow *row, const QString &output_dir, const EngineSettings &settings) const
{
    FileChoices choices;
    choices.quality = row->quality();
    choices.split_video_format = row->split_video_format();
    choices.split_audio_format = row->split_audio_format();
    return plan_file_job(_c.mode(), row->item(), choices, output_dir, settings);
}

void BatchRunner::_submit(WindowJob job)
{
    _c.pool->start(make_job(std::move(job)));
}

void BatchRunner::_set_active(int active_jobs)
{
    _c.state->_active_jobs = std::max(0, active_jobs);
    if (_c.active_jobs_changed) {
        _c.active_jobs_changed(_c.state->_active_jobs);
    }
}

void BatchRunner::_queue_progress(const Signals *carrier, const QPointer<FileRow> &row, int percent,
                                  const QString &remaining)
{
    _progress.insert(carrier, {row, percent, remaining});
    if (!_frame->isActive()) {
        _frame->start(frame_ms(_c.window));
    }
}

void BatchRunner::_draw_progress_of(const Signals *carrier)
{
    const auto pending = _progress.find(carrier);
    if (pending == _progress.end()) {
        return;
    }
    const Progress progress = pending.value();
    _progress.erase(pending);
    // Only the row's latest job is drawn on it.
    if (progress.row && _current.value(progress.row.data()) == carrier) {
        progress.row->set_progress(progress.percent, progress.remaining);
    }
}

void BatchRunner::_draw_progress()
{
    while (!_progress.isEmpty()) {
        _draw_progress_of(_progress.constBegin().key());
    }
    if (_c.state->_active_jobs > 0) {
        if (const std::optional<int> average = overall_progress(_c.list->rows())) {
            _c.overall_progress(*average);
        }
    }
}

void BatchRunner::on_result(FileRow *row, const JobResult &result)
{
    RunState &state = *_c.state;
    state.count(result);
    if (row != nullptr && result.cancelled) {
        row->set_cancelled(result.message);
    } else if (row != nullptr) {
        row->set_done(result.success, result.message,
                      SizeChange {result.input_bytes, result.output_bytes, result.kept_original});
    }
    const bool was_active = state._active_jobs > 0;
    _set_active(state._active_jobs - 1);
    if (was_active && state._active_jobs == 0) {
        _c.run_finished();
    }
}

void BatchRunner::apply_to_all()
{
    // Files still waiting for their row get the settings too.
    _c.list->flush_pending();
    const QList<FileRow *> rows = _c.list->rows();
    if (rows.isEmpty()) {
        return;
    }
    const FileItem &first = rows.constFirst()->item();
    for (FileRow *row : rows.mid(1)) {
        copy_item_fields(first, row->item());
        row->reset_status();
        row->setup_mode_ui();
    }
    fluent::InfoBar::success(_c.t(QStringLiteral("success_title"), {}), _c.t(QStringLiteral("apply_to_all_done"), {}),
                             _c.window, 2000);
}

}  // namespace velmora
