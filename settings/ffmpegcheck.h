#pragma once

#include <QObject>
#include <QString>

namespace velmora {

// Runs "<ffmpeg> -version" without blocking the calling thread and reports once whether it
// ended with status 0 within the time limit. A program that cannot be found or started, ends
// with another status, crashes or outlives the limit (it is killed) counts as not working.
// Lives on the user-interface thread; it deletes itself once it has reported, which it does
// only after its child is gone. Destroyed earlier, it reports nothing, and the child still
// ends within the limit.
class FfmpegCheck final : public QObject
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_TIMEOUT_MS = 15000;

    explicit FfmpegCheck(QObject *parent, int timeout_ms = DEFAULT_TIMEOUT_MS);

    // program as get_ffmpeg_bin gives it: a full path or a name looked up on the search path.
    void start(const QString &program);

signals:
    void finished(bool working);

private:
    int _timeout_ms;
};

}  // namespace velmora
