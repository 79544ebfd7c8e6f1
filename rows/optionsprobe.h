#pragma once

#include "engine/av/mediaprobe.h"

#include <QObject>

#include <functional>

class QTimer;
template <typename T> class QFutureWatcher;

namespace velmora {

// The options dialog's media probe, run in the background so the dialog opens at once.
// answered() fires exactly once on the owner's (user-interface) thread: with the probe's
// record, or with the default record ("Unknown", no streams) when the limit passes first. After
// stop() or the owner's destruction nothing is delivered; a probe still running then finishes
// on its worker and its answer is dropped.
//
// The probes run on a small pool of their own, never on the window's conversion pool.
class OptionsProbe final : public QObject
{
    Q_OBJECT

public:
    // Runs on a worker thread; must give up by itself after timeout_ms.
    using ProbeFunction = std::function<MediaInfo(const QString &path, int timeout_ms)>;

    struct Setup
    {
        ProbeFunction probe;  // empty: FFmpeg through _get_media_info
        int timeout_ms = 15000;
    };

    OptionsProbe(const QString &path, const Setup &setup, QObject *parent);
    ~OptionsProbe() override;

    bool pending() const { return _pending; }
    void stop();

    // Waits until no probe runs on the pool; for tests.
    static bool wait_for_idle(int timeout_ms);

signals:
    void answered(const velmora::MediaInfo &info);

private:
    void _finish(const MediaInfo &info);

    QFutureWatcher<MediaInfo> *_watcher;
    QTimer *_limit;
    bool _pending = true;
};

}  // namespace velmora
