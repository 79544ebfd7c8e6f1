#pragma once

#include "rows/previewpicture.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class QThreadPool;

namespace velmora {

// Makes the pictures of listed files: raster pictures read at reduced size, SVG drawings
// rendered at the asked size (external images confined to the drawing's folder), a video's
// first frame grabbed by FFmpeg under a time limit. Audio and unknown kinds have no picture.
// Runs on a small pool of its own, so conversions keep every worker of the window's pool.
// The window program owns one, built before the window and freed after it; the rows reach it
// through their RowServices.
// Pictures are cached by path, size and modification time. Closing never waits on a worker
// for more than a moment: one stuck in the system is left to the end of the process.
//
// Thread use: request(), set_held() and the delivery run on the thread that owns the maker
// (the user-interface thread); make_preview runs on the maker's workers.
class PreviewMaker final : public QObject
{
    Q_OBJECT

public:
    using Delivery = std::function<void(const QImage &picture)>;

    // How a worker makes one picture: make_preview_outcome, or a stand-in in tests.
    using MakeFunction = std::function<PreviewOutcome(const QString &path, const QString &ext, QSize render_size,
                                                      int frame_grab_timeout_ms, const std::atomic<bool> *cancelled)>;

    explicit PreviewMaker(QObject *parent = nullptr);
    PreviewMaker(QObject *parent, MakeFunction make);
    ~PreviewMaker() override;

    // Background: thumbnails of newly listed files. Now: what the user has just asked to see
    // (the enlarged view), served before every waiting thumbnail.
    enum class Urgency { Background, Now };

    // Asks for the picture of path fitted inside size (never enlarged past the file's own
    // size). `done` runs on this object's thread with the picture, or a null image when the
    // file has none, and only while `receiver` still exists (a null receiver gets nothing).
    // It is always called later, never from within request(); a known picture comes from
    // the cache, and a request for a picture already being made joins that job.
    void request(const QString &path, const QSize &size, QObject *receiver, Delivery done,
                 Urgency urgency = Urgency::Background);

    // While held, the thumbnails of videos wait: a batch holds them so its conversions keep
    // the processors a frame grab would take. A thumbnail's frame grab already running is
    // stopped and starts over when the hold ends. Pictures and drawings are made as usual,
    // and nothing asked for Now ever waits. Waiting grabs take no worker. Release to go on.
    void set_held(bool held);

    // How long a frame grab may take before its FFmpeg child is killed (10 s by default).
    void set_frame_grab_timeout_ms(int timeout_ms);

    // Waits until no picture is being made (held frame grabs do not count), then hands out
    // the finished ones; false when timeout_ms passed first. Blocks the calling thread: for
    // tests and the benchmark.
    bool wait_for_idle(int timeout_ms);

private:
    void _start(quint64 job_id);
    void _park(quint64 job_id);
    void _finish(quint64 job_id, const QImage &picture, bool lasting);
    void _skip(quint64 job_id);
    void _watch_receiver(QObject *receiver, quint64 job_id);

    struct Private;
    Private *_d;  // owned; left to the end of the process if a worker is stuck at closing
};

// The picture maker itself, for one file: ext is lower case with its dot. A null image when
// the file has no picture or making one failed. Safe on any thread.
QImage make_preview(const QString &path, const QString &ext, const QSize &render_size,
                    int frame_grab_timeout_ms = 10000);

}  // namespace velmora
