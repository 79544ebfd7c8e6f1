#include "rows/previewmaker.h"

#include "engine/jobs/mediakinds.h"
#include "rows/previewcache.h"
#include "rows/previewpicture.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace velmora {

namespace {

// Two workers: enough to keep thumbnails coming while the window's pool converts.
constexpr int WORKERS = 2;
constexpr int DEFAULT_FRAME_GRAB_TIMEOUT_MS = 10000;
// Some hundreds of thumbnails and a few enlarged views.
constexpr qint64 CACHE_BUDGET_BYTES = 64 * 1024 * 1024;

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

}  // namespace

// Everything here but `closing` and `frame_grab_timeout_ms` belongs to the maker's thread.
struct PreviewMaker::Private
{
    PreviewCache cache{CACHE_BUDGET_BYTES};
    QHash<quint64, Job> jobs;
    QHash<PreviewKey, quint64> job_of_key;
    quint64 last_job = 0;
    std::atomic<bool> closing{false};
    // Held thumbnails wait on this gate; closing opens it for good.
    std::mutex gate_mutex;
    std::condition_variable gate;
    bool held = false;  // guarded by gate_mutex
    // Set while held or closing: stops a thumbnail's frame grab in progress.
    std::atomic<bool> stop_background{false};
    std::atomic<int> frame_grab_timeout_ms{DEFAULT_FRAME_GRAB_TIMEOUT_MS};
    // Last member: destroyed first, so no worker outlives the state it reads.
    QThreadPool pool;
};

PreviewMaker::PreviewMaker(QObject *parent)
    : QObject(parent)
    , _d(new Private)
{
    _d->pool.setMaxThreadCount(WORKERS);
}

PreviewMaker::~PreviewMaker()
{
    // A frame grab in progress sees the flag and kills its FFmpeg instead of running out
    // its time limit; pictures made meanwhile are never handed out.
    {
        const std::lock_guard<std::mutex> lock(_d->gate_mutex);
        _d->closing = true;
        _d->stop_background = true;
    }
    _d->gate.notify_all();
    _d->pool.clear();
    _d->pool.waitForDone();
    delete _d;
}

void PreviewMaker::set_held(bool held)
{
    {
        const std::lock_guard<std::mutex> lock(_d->gate_mutex);
        _d->held = held;
        _d->stop_background = held || _d->closing.load();
    }
    _d->gate.notify_all();
}

PreviewMaker &PreviewMaker::shared()
{
    static QPointer<PreviewMaker> maker;
    if (maker.isNull()) {
        maker = new PreviewMaker(QCoreApplication::instance());
    }
    return *maker;
}

void PreviewMaker::request(const QString &path, const QSize &size, QObject *receiver, Delivery done,
                           Urgency urgency)
{
    Waiting waiting{receiver, std::move(done)};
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
            Job &job = _d->jobs[running.value()];
            job.waiting.append(std::move(waiting));
            job.abandoned->store(false);
            _watch_receiver(receiver, running.value());
            return;
        }
    }

    const quint64 id = ++_d->last_job;
    Job job{key, {std::move(waiting)}, path, size, urgency};
    const std::shared_ptr<std::atomic<bool>> abandoned = job.abandoned;
    _d->jobs.insert(id, std::move(job));
    if (key) {
        _d->job_of_key.insert(*key, id);
    }
    _watch_receiver(receiver, id);
    const QString ext = extension_of(path);
    const int timeout_ms = _d->frame_grab_timeout_ms.load();
    _d->pool.start(
        [this, id, path, ext, size, timeout_ms, abandoned, urgency]() {
            const bool background = urgency == Urgency::Background;
            for (;;) {
                if (background) {
                    std::unique_lock<std::mutex> lock(_d->gate_mutex);
                    _d->gate.wait(lock, [this] { return !_d->held || _d->closing.load(); });
                }
                if (abandoned->load()) {
                    QMetaObject::invokeMethod(this, [this, id]() { _skip(id); }, Qt::QueuedConnection);
                    return;
                }
                const PreviewOutcome outcome = _make_preview_outcome(
                    path, ext, size, timeout_ms, background ? &_d->stop_background : &_d->closing);
                if (_d->closing.load()) {
                    return;
                }
                // A hold also stops the frame grabs of thumbnails in progress, whose FFmpeg
                // would otherwise take a batch's processors for a while: they start over once
                // the hold ends.
                if (background && !outcome.lasting && _d->stop_background.load()) {
                    continue;
                }
                QMetaObject::invokeMethod(
                    this, [this, id, outcome]() { _finish(id, outcome.picture, outcome.lasting); },
                    Qt::QueuedConnection);
                return;
            }
        },
        urgency == Urgency::Now ? 1 : 0);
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

QImage _make_preview(const QString &path, const QString &ext, const QSize &render_size, int frame_grab_timeout_ms)
{
    return _make_preview_outcome(path, ext, render_size, frame_grab_timeout_ms).picture;
}

}  // namespace velmora
