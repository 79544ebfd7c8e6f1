#include "rows/previewmaker.h"

#include "engine/jobs/mediakinds.h"
#include "rows/previewcache.h"
#include "rows/previewpicture.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QVector>

#include <atomic>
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
    _d->closing = true;
    _d->pool.clear();
    _d->pool.waitForDone();
    delete _d;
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
            _d->jobs[running.value()].waiting.append(std::move(waiting));
            return;
        }
    }

    const quint64 id = ++_d->last_job;
    _d->jobs.insert(id, Job{key, {std::move(waiting)}});
    if (key) {
        _d->job_of_key.insert(*key, id);
    }
    const QString ext = extension_of(path);
    const int timeout_ms = _d->frame_grab_timeout_ms.load();
    _d->pool.start(
        [this, id, path, ext, size, timeout_ms]() {
            const PreviewOutcome outcome = _make_preview_outcome(path, ext, size, timeout_ms, &_d->closing);
            if (_d->closing.load()) {
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, id, outcome]() { _finish(id, outcome.picture, outcome.lasting); }, Qt::QueuedConnection);
        },
        urgency == Urgency::Now ? 1 : 0);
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
