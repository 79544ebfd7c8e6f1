#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// What FFmpeg's description of one media file says.
struct MediaInfo
{
    struct Streams
    {
        QStringList audio;  // each stream line, trimmed
        QStringList subtitle;
    };

    QString codec = QStringLiteral("Unknown");  // "h264"
    QString res = QStringLiteral("Unknown");  // "1920x1080"
    QString fps = QStringLiteral("Unknown");  // "29.97"
    QString bitrate = QStringLiteral("Unknown");  // "128 kb/s"
    std::optional<double> duration_seconds;  // absent when not reported ("N/A")
    std::optional<Streams> streams;  // absent when the probe failed
};

// Runs "ffmpeg -i path" and reads its diagnostic text; never fails. Blocks while FFmpeg runs.
// A folder, FIFO or device is not probed: the result is the failed probe's.
MediaInfo get_media_info(const QString &path);
// The same with a limit: a child still running after timeout_ms is killed and the record
// stays at its defaults, so a caller waiting in the background is never held for long.
MediaInfo get_media_info(const QString &path, int timeout_ms);

// The reading of that text (pure).
MediaInfo parse_media_info(const QString &description);

}  // namespace velmora
