#include "rows/optionsprobe.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

namespace velmora {

namespace {

// A hung FFmpeg holds a worker until its limit; two workers keep a second dialog responsive.
constexpr int PROBE_THREADS = 2;

QThreadPool *pool()
{
    // Owned by the application, so a probe still running at exit is waited for while Qt is
    // still there; a pool destroyed with the program's statics outlived Qt's thread data.
    static QPointer<QThreadPool> threads;
    if (threads.isNull()) {
        threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(PROBE_THREADS);
    }
    return threads;
}

}  // namespace

OptionsProbe::OptionsProbe(const QString &path, const Setup &setup, QObject *parent)
    : QObject(parent)
    , _watcher(new QFutureWatcher<MediaInfo>(this))
    , _limit(new QTimer(this))
{
    const int timeout_ms = qMax(0, setup.timeout_ms);
    ProbeFunction probe = setup.probe;
    if (!probe) {
        probe = [](const QString &file, int limit_ms) { return _get_media_info(file, limit_ms); };
    }

    _limit->setSingleShot(true);
    connect(_limit, &QTimer::timeout, this, [this] { _finish(MediaInfo{}); });
    connect(_watcher, &QFutureWatcherBase::finished, this, [this] { _finish(_watcher->result()); });

    // The worker gets copies only: it must never reach this object, which may be gone when it ends.
    _watcher->setFuture(QtConcurrent::run(pool(), [probe, path, timeout_ms] { return probe(path, timeout_ms); }));
    _limit->start(timeout_ms);
}

OptionsProbe::~OptionsProbe()
{
    _watcher->disconnect(this);
}

void OptionsProbe::stop()
{
    _pending = false;
    _limit->stop();
}

bool OptionsProbe::wait_for_idle(int timeout_ms)
{
    return pool()->waitForDone(timeout_ms);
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
