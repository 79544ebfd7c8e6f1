#include "rows/previewmaker.h"

#include "engine/jobs/mediakinds.h"
#include "rows/previewcache.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Two workers: enough to keep thumbnails coming while the window's pool converts.
constexpr int WORKERS = 2;
constexpr int DEFAULT_FRAME_GRAB_TIMEOUT_MS = 10000;
// Some hundreds of thumbnails and a few enlarged views.
constexpr qint64 CACHE_BUDGET_BYTES = 64 * 1024 * 1024;
// How long closing waits for the workers. Their work is bounded (regular files only, reads
// capped, frame grabs killed at once on closing), so they are done within a few polls; one
// stuck in the system anyway (a network share that stopped answering) is not waited for.
constexpr int CLOSING_WAIT_MS = 2000;

struct Waiting
{
    QPointer<QObject> receiver;
    PreviewMaker::Delivery done;
};

// One picture being made and everyone waiting for it.
struct Job
{
    std::optional<PreviewKey> key;  // none when the file could not be looked at: not shared
    QVector<Waiting> waiting;
    QString path;
    QSize size;
    PreviewMaker::Urgency urgency = PreviewMaker::Urgency::Background;
    // Set on the maker's thread once every receiver is gone; a worker that has not started the
    // job yet skips it, so clearing a long list does not keep making its thumbnails.
    std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
};

// A thumbnail's frame grab costs about what converting a short clip does: it is the only
// picture a hold keeps waiting. Pictures and drawings are read at once, and what the user has
// asked to see now is never held.
bool waits_while_held(const Job &job)
{
    return job.urgency == PreviewMaker::Urgency::Background && VIDEO_EXTS.contains(extension_of(job.path));
}

}  // namespace

// `jobs`, `job_of_key`, `last_job`, `cache`, `held` and `parked` belong to the maker's thread;
// `make` never changes once made; the rest is shared with the workers.
struct PreviewMaker::Private
{
    PreviewCache cache {CACHE_BUDGET_BYTES};
    QHash<quint64, Job> jobs;
    QHash<PreviewKey, quint64> job_of_key;
    quint64 last_job = 0;
    bool held = false;
    QVector<quint64> parked;  // held frame grabs, in the order they were asked for
    MakeFunction make;
    std::atomic<bool> closing {false};
    // Set while held or closing: stops a thumbnail's frame grab in progress.
    std::atomic<bool> stop_background {false};
    std::atomic<int> frame_grab_timeout_ms {DEFAULT_FRAME_GRAB_TIMEOUT_MS};
    // A worker holds it while it hands a picture over, the closing maker while it sets
    // `closing`: no hand-over reaches a maker that is going.
    std::mutex handover;
    // Last member: destroyed first, so no worker outlives the state it reads.
    QThreadPool pool;
};

PreviewMaker::PreviewMaker(QObject *parent)
    : PreviewMaker(parent, &make_preview_outcome)
{
}

PreviewMaker::PreviewMaker(QObject *parent, MakeFunction make)
    : QObject(parent)
    , _d(new Private)
{
    _d->make = std::move(make);
    _d->pool.setMaxThreadCount(WORKERS);
}

PreviewMaker::~PreviewMaker()
{
    // A frame grab in progress sees the flags and kills its FFmpeg instead of running out its
    // time limit; pictures made meanwhile are never handed out.
    {
        const std::lock_guard<std::mutex> lock(_d->handover);
        _d->closing = true;
    }
    _d->stop_background = true;
    _d->pool.clear();
    if (_d->pool.waitForDone(CLOSING_WAIT_MS)) {
        delete _d;
        return;
    }
    // A worker is stuck: it keeps the state it reads, never destroyed (its pool would wait),
    // so the program closes without it and the process ends with it.
    static std::mutex kept_mutex;
    static auto *kept = new std::vector<Private *>;
    const std::lock_guard<std::mutex> lock(kept_mutex);
    kept->push_back(_d);
}

void PreviewMaker::set_held(bool held)
{
    _d->held = held;
    _d->stop_background = held;
    if (!held) {
        for (const quint64 id : std::exchange(_d->parked, {})) {
            _start(id);
        }
    }
}

void PreviewMaker::request(const QString &path, const QSize &size, QObject *receiver, Delivery done, Urgency urgency)
{
    Waiting waiting {receiver, std::move(done)};
    const std::optional<PreviewKey> key = PreviewKey::of(path, size);
    if (key) {
        if (const std::optional<QImage> known = _d->cache.find(*key)) {
            QMetaObject::invokeMethod(
                this,
                [waiting, picture = *known]() {
                    if (waiting.receiver) {
                        waiting.done(picture);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        if (const auto running = _d->job_of_key.constFind(*key); running != _d->job_of_key.constEnd()) {
            const quint64 id = running.value();
            Job &job = _d->jobs[id];
            job.waiting.append(std::move(waiting));
            job.abandoned->store(false);
            _watch_receiver(receiver, id);
            // Someone asks to see it now: a held job waits no longer.
            if (urgency == Urgency::Now && job.urgency == Urgency::Background) {
                job.urgency = Urgency::Now;
                if (_d->parked.removeOne(id)) {
                    _start(id);
                }
            }
            return;
        }
    }

    const quint64 id = ++_d->last_job;
    Job job {key, {std::move(waiting)}, path, size, urgency};
    const bool parked = _d->held && waits_while_held(job);
    _d->jobs.insert(id, std::move(job));
    if (key) {
        _d->job_of_key.insert(*key, id);
    }
    _watch_receiver(receiver, id);
    if (parked) {
        _d->parked.append(id);
    } else {
        _start(id);
    }
}

void PreviewMaker::_start(quint64 job_id)
{
    const Job &job = _d->jobs[job_id];
    const bool background = job.urgency == Urgency::Background;
    Private *d = _d;
    d->pool.start(
        [this, d, job_id, path = job.path, ext = extension_of(job.path), size = job.size, abandoned = job.abandoned,
         background, timeout_ms = d->frame_grab_timeout_ms.load()]() {
            // Only under the hand-over lock, and only while the maker is not closing, may a
            // worker touch `this`: a closing maker may leave a stuck worker behind.
            const auto hand_over = [this, d](auto &&deliver) {
                const std::lock_guard<std::mutex> lock(d->handover);
                if (!d->closing.load()) {
                    QMetaObject::invokeMethod(this, std::forward<decltype(deliver)>(deliver), Qt::QueuedConnection);
                }
            };
            if (abandoned->load()) {
                hand_over([this, job_id]() { _skip(job_id); });
                return;
            }
            const PreviewOutcome outcome =
                d->make(path, ext, size, timeout_ms, background ? &d->stop_background : &d->closing);
            // A hold also stops the frame grabs of thumbnails in progress, whose FFmpeg would
            // otherwise take a batch's processors for a while: they start over once it ends.
            if (background && !outcome.lasting && d->stop_background.load()) {
                hand_over([this, job_id]() { _park(job_id); });
                return;
            }
            hand_over([this, job_id, outcome]() { _finish(job_id, outcome.picture, outcome.lasting); });
        },
        background ? 0 : 1);
}

void PreviewMaker::_park(quint64 job_id)
{
    const auto job = _d->jobs.constFind(job_id);
    if (job == _d->jobs.constEnd()) {
        return;
    }
    if (_d->held && waits_while_held(*job)) {
        _d->parked.append(job_id);
    } else {
        _start(job_id);
    }
}

void PreviewMaker::_watch_receiver(QObject *receiver, quint64 job_id)
{
    if (receiver == nullptr) {
        return;
    }
    connect(receiver, &QObject::destroyed, this, [this, job_id](QObject *gone) {
        const auto job = _d->jobs.find(job_id);
        if (job == _d->jobs.end()) {
            return;
        }
        const bool someone_waits = std::any_of(job->waiting.cbegin(), job->waiting.cend(), [gone](const Waiting &w) {
            return !w.receiver.isNull() && w.receiver.data() != gone;
        });
        if (!someone_waits) {
            job->abandoned->store(true);
        }
    });
}

void PreviewMaker::_skip(quint64 job_id)
{
    Job job = _d->jobs.take(job_id);
    if (job.key) {
        _d->job_of_key.remove(*job.key);
    }
    // Someone may have asked again after the worker saw the job abandoned: ask anew for them.
    for (Waiting &waiting : job.waiting) {
        if (waiting.receiver) {
            request(job.path, job.size, waiting.receiver.data(), std::move(waiting.done), job.urgency);
        }
    }
}

void PreviewMaker::_finish(quint64 job_id, const QImage &picture, bool lasting)
{
    Job job = _d->jobs.take(job_id);
    if (job.key) {
        _d->job_of_key.remove(*job.key);
        if (lasting) {
            _d->cache.insert(*job.key, picture);
        }
    }
    // A delivery may remove other receivers (QPointer sees it) or ask for more pictures; the
    // job is already out of the tables.
    for (const Waiting &waiting : qAsConst(job.waiting)) {
        if (waiting.receiver) {
            waiting.done(picture);
        }
    }
}

void PreviewMaker::set_frame_grab_timeout_ms(int timeout_ms)
{
    _d->frame_grab_timeout_ms = timeout_ms;
}

bool PreviewMaker::wait_for_idle(int timeout_ms)
{
    const bool idle = _d->pool.waitForDone(timeout_ms);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return idle;
}

QImage make_preview(const QString &path, const QString &ext, const QSize &render_size, int frame_grab_timeout_ms)
{
    return make_preview_outcome(path, ext, render_size, frame_grab_timeout_ms).picture;
}

}  // namespace velmora
