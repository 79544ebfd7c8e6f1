#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

namespace velmora {

struct FrameGrab
{
    enum class Status { Finished, NotFound, StartFailed, TimedOut, Cancelled, OutputTooLarge };
    Status status = Status::NotFound;
    QByteArray jpeg;  // what FFmpeg wrote to its standard output; its exit code is not used

    // Whether asking again could give another answer (FFmpeg installed later, a busy machine).
    bool transient() const { return status != Status::Finished && status != Status::OutputTooLarge; }
};

// FFmpeg's arguments for one JPEG of a video's first frame on standard output.
QStringList frame_grab_arguments(const QString &video_path);

// Runs the resolved FFmpeg with those arguments, hidden, its diagnostics discarded. A child
// still running after timeout_ms, or when `cancelled` is set (polled every few tens of
// milliseconds), is killed and gives no frame. Blocks the calling thread: workers only.
FrameGrab grab_first_frame(const QString &video_path, int timeout_ms, const std::atomic<bool> *cancelled = nullptr);

}  // namespace velmora
