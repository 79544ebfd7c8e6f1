/*
 * Runs a media probe on a small dedicated thread pool and delivers one answer on the owner's
 * thread. OptionsProbe races the worker's future against a single-shot timer. Whichever reaches
 * _finish() first emits answered() and clears _pending, so the other is dropped, as is anything
 * that arrives after stop().
 */
#include "rows/optionsprobe.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

namespace velmora {

namespace {

constexpr int PROBE_THREADS = 2;

}  // namespace

ProbePool::ProbePool()
{
    _threads.setMaxThreadCount(PROBE_THREADS);
}

ProbePool::~ProbePool()
{
    // Blocks until running probes end, so no worker outlives the pool.
    _threads.waitForDone();
}

bool ProbePool::wait_for_idle(int timeout_ms)
{
    return _threads.waitForDone(timeout_ms);
}

OptionsProbe::OptionsProbe(const QString &path, const Setup &setup, ProbePool &pool, QObject *parent)
    : QObject(parent)
    , _watcher(new QFutureWatcher<MediaInfo>(this))
    , _limit(new QTimer(this))
{
    // A negative limit becomes 0, so the timer fires at the next pass of the event loop.
    const int timeout_ms = qMax(0, setup.timeout_ms);
    ProbeFunction probe = setup.probe;
    if (!probe) {
        probe = [](const QString &file, int limit_ms) { return get_media_info(file, limit_ms); };
    }

    _limit->setSingleShot(true);
    connect(_limit, &QTimer::timeout, this, [this] { _finish(MediaInfo {}); });
    connect(_watcher, &QFutureWatcherBase::finished, this, [this] { _finish(_watcher->result()); });

    // The worker gets copies only: it must never reach this object, which may be gone when it ends.
    _watcher->setFuture(
        QtConcurrent::run(pool.threads(), [probe, path, timeout_ms] { return probe(path, timeout_ms); }));
    _limit->start(timeout_ms);
}

OptionsProbe::~OptionsProbe()
{
    // Cuts the watcher's connection to this object first, so a finished signal during teardown
    // cannot reach _finish().
    _watcher->disconnect(this);
}

void OptionsProbe::stop()
{
    _pending = false;
    _limit->stop();
}

void OptionsProbe::_finish(const MediaInfo &info)
{
    if (!_pending) {
        return;
    }
    _pending = false;
    _limit->stop();
    emit answered(info);
}

}  // namespace velmora
