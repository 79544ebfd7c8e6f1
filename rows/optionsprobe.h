#pragma once

#include "engine/av/mediaprobe.h"

#include <QObject>
#include <QThreadPool>

#include <functional>

class QTimer;
template<typename T> class QFutureWatcher;

namespace velmora {

// The workers the options dialogs' probes run on, never the window's conversion pool: a hung
// FFmpeg holds one until its limit, and two keep a second dialog responsive. The window
// program owns one and frees it after the window; going, it waits for a probe still running
// (each gives up by itself at its limit).
class ProbePool final
{
public:
    ProbePool();
    ProbePool(const ProbePool &) = delete;
    ProbePool &operator=(const ProbePool &) = delete;
    ~ProbePool();

    QThreadPool *threads() { return &_threads; }

    // Waits until no probe runs; for tests.
    bool wait_for_idle(int timeout_ms);

private:
    QThreadPool _threads;
};

// The options dialog's media probe, run in the background so the dialog opens at once.
// answered() fires exactly once on the owner's (user-interface) thread: with the probe's
// record, or with the default record ("Unknown", no streams) when the limit passes first. After
// stop() or the owner's destruction nothing is delivered; a probe still running then finishes
// on its worker and its answer is dropped.
//
// The probe runs on the ProbePool handed in, which must outlive this object.
class OptionsProbe final : public QObject
{
    Q_OBJECT

public:
    // Runs on a worker thread; must give up by itself after timeout_ms.
    using ProbeFunction = std::function<MediaInfo(const QString &path, int timeout_ms)>;

    struct Setup
    {
        ProbeFunction probe;  // empty: FFmpeg through get_media_info
        int timeout_ms = 15000;
    };

    OptionsProbe(const QString &path, const Setup &setup, ProbePool &pool, QObject *parent);
    ~OptionsProbe() override;

    bool pending() const { return _pending; }
    void stop();

signals:
    void answered(const velmora::MediaInfo &info);

private:
    void _finish(const MediaInfo &info);

    QFutureWatcher<MediaInfo> *_watcher;
    QTimer *_limit;
    bool _pending = true;
};

}  // namespace velmora
