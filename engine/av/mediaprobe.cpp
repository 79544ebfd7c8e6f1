/*
 * Probes a media file by running "ffmpeg -i" and reading the description it writes to stderr into
 * a MediaInfo. parse_media_info matches each field with its own pattern, and a field that finds no
 * match keeps its default ("Unknown" or absent). Whenever parsing runs, streams is set, so an
 * absent streams means the probe did not run or did not finish.
 */
#include "engine/av/mediaprobe.h"

#include "engine/av/oneshotrun.h"
#include "engine/av/ffmpegrunner.h"
#include "engine/jobs/regularinput.h"

#include <QRegularExpression>

namespace velmora {

MediaInfo parse_media_info(const QString &description)
{
    MediaInfo info;
    // Without DotMatchesEverything, ".*" stays within one line and greedily reaches that line's
    // last ", WxH". For "Video: h264 (High), yuv420p, 1920x1080, 30 fps" this gives codec "h264 ",
    // trimmed to "h264", and res "1920x1080".
    const QRegularExpression video(QStringLiteral("Video: ([\\w\\s]+).*, (\\d+x\\d+)"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch video_match = video.match(description);
    if (video_match.hasMatch()) {
        info.codec = video_match.captured(1).trimmed();
        info.res = video_match.captured(2);
    }
    // Takes the first "N fps" anywhere in the text; "29.97 fps" gives "29.97".
    const QRegularExpression fps(QStringLiteral("(\\d+(\\.\\d+)?) fps"));
    const QRegularExpressionMatch fps_match = fps.match(description);
    if (fps_match.hasMatch()) {
        info.fps = fps_match.captured(1);
    }
    const QRegularExpression bitrate(QStringLiteral("bitrate: (\\d+ kb/s)"));
    const QRegularExpressionMatch bitrate_match = bitrate.match(description);
    if (bitrate_match.hasMatch()) {
        info.bitrate = bitrate_match.captured(1);
    }
    // "Duration: 00:01:30.50" gives 0*3600 + 1*60 + 30.5 = 90.5. "N/A" does not match, so the
    // duration stays absent.
    const QRegularExpression duration(QStringLiteral("Duration: (\\d+):(\\d{2}):(\\d{2}(\\.\\d+)?)"));
    const QRegularExpressionMatch duration_match = duration.match(description);
    if (duration_match.hasMatch()) {
        info.duration_seconds = duration_match.captured(1).toDouble() * 3600.0
            + duration_match.captured(2).toDouble() * 60.0 + duration_match.captured(3).toDouble();
    }
    MediaInfo::Streams streams;
    const QStringList lines = description.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Only audio and subtitle stream lines are collected; video stream lines are skipped.
        if (!line.contains(QLatin1String("Stream #"))) {
            continue;
        }
        if (line.contains(QLatin1String("Audio:"))) {
            streams.audio << line.trimmed();
        } else if (line.contains(QLatin1String("Subtitle:"))) {
            streams.subtitle << line.trimmed();
        }
    }
    info.streams = streams;
    return info;
}

MediaInfo get_media_info(const QString &path)
{
    return get_media_info(path, 120000);
}

MediaInfo get_media_info(const QString &path, int timeout_ms)
{
    // An irregular input gets the same defaults as a failed probe, with streams absent.
    if (is_irregular_input(path)) {
        return {};
    }
    const OneShotRun run = run_one_shot(get_ffmpeg_bin(), {QStringLiteral("-i"), path}, ChildWindow::Hidden,
                                        ErrorChannel::Separate, timeout_ms);
    // The exit code is not checked: a run with only "-i" and no output file ends in failure even
    // when the description is complete.
    if (run.status != OneShotRun::Status::Finished) {
        return {};
    }
    return parse_media_info(QString::fromUtf8(run.standard_error));
}

}  // namespace velmora
