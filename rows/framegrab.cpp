#include "rows/framegrab.h"

#include "engine/engine.h"
#include "platform/childprocess.h"
#include "platform/programlookup.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace velmora {

namespace {

constexpr int POLL_MS = 25;
// One JPEG of even an 8K frame at the highest quality stays far below this.
constexpr qsizetype MAX_FRAME_BYTES = 64 * 1024 * 1024;

void stop(platform::ChildProcess &process)
{
    process.kill();
    process.wait_for_finished(-1);
}

}  // namespace

QStringList frame_grab_arguments(const QString &video_path)
{
    // An absolute path starts with the root, so FFmpeg can never read it as an option or a
    // protocol ("-...", "concat:", "http:").
    return {QStringLiteral("-ss"),       QStringLiteral("0"),
            QStringLiteral("-i"),        QFileInfo(video_path).absoluteFilePath(),
            QStringLiteral("-frames:v"), QStringLiteral("1"),
            QStringLiteral("-q:v"),      QStringLiteral("2"),
            QStringLiteral("-f"),        QStringLiteral("image2pipe"),
            QStringLiteral("-vcodec"),   QStringLiteral("mjpeg"),
            QStringLiteral("pipe:1")};
}

FrameGrab grab_first_frame(const QString &video_path, int timeout_ms, const std::atomic<bool> *cancelled)
{
    FrameGrab grab;
    const QString program = platform::find_program(get_ffmpeg_bin());
    if (program.isEmpty()) {
        grab.status = FrameGrab::Status::NotFound;
        return grab;
    }
    QElapsedTimer clock;
    clock.start();
    // In the background: a thumbnail must never slow down a conversion running beside it.
    // The grab waits for its child in this thread, as the child's parent-death watch needs.
    platform::ChildProcess process;
    process.set_background(true);
    process.set_hidden_window(true);
    process.set_standard_error(platform::ChildProcess::Stream::Discard);
    if (!process.start(program, frame_grab_arguments(video_path))) {
        grab.status = FrameGrab::Status::StartFailed;
        return grab;
    }
    while (process.running()) {
        process.wait_for_output(POLL_MS);
        grab.jpeg += process.take_standard_output();
        if (!process.running()) {
            break;
        }
        if (cancelled != nullptr && cancelled->load()) {
            stop(process);
            grab.status = FrameGrab::Status::Cancelled;
            grab.jpeg.clear();
            return grab;
        }
        if (clock.hasExpired(timeout_ms)) {
            stop(process);
            grab.status = FrameGrab::Status::TimedOut;
            grab.jpeg.clear();
            return grab;
        }
        if (grab.jpeg.size() > MAX_FRAME_BYTES) {
            stop(process);
            grab.status = FrameGrab::Status::OutputTooLarge;
            grab.jpeg.clear();
            return grab;
        }
    }
    grab.jpeg += process.take_standard_output();
    grab.status = FrameGrab::Status::Finished;
    return grab;
}

}  // namespace velmora
