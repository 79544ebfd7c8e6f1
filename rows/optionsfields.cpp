/*
 * Decides which controls the per-file options dialog builds from the input extension and the
 * target format. It also converts stored values into control positions: a volume becomes a 0 to
 * 200 slider value, and a stored stream index becomes a row in the audio or subtitle list. The
 * list builders and the position functions share one layout. Audio lists put "Default" at 0 and
 * stream i at i+1; subtitle lists put "None" at 0, "Default" at 1 and stream i at i+2. A change to
 * either side must be matched on the other. Nothing here keeps state.
 */
#include "rows/optionsfields.h"

#include "engine/av/avcommands.h"
#include "engine/jobs/mediakinds.h"

#include <QtMath>

namespace velmora {

namespace {

constexpr int DESCRIPTION_CHARS = 50;

// Builds, for example, prefix "Track ", number 2 and line "eng aac" into "Track 2: eng aac...";
// the dots are added whether or not the line was cut.
QString entry_text(const QString &prefix, int number, const QString &line)
{
    return prefix + QString::number(number) + QStringLiteral(": ") + line.left(DESCRIPTION_CHARS)
        + QStringLiteral("...");
}

// A stored stream index as a number in [0, count), or nothing.
std::optional<int> stream_index(const QString &stored, int count)
{
    // toInt fails on text such as "none" or "1a", which gives nothing, and so does an index
    // outside the range, e.g. "3" with a count of 3.
    bool ok = false;
    const int index = stored.toInt(&ok);
    if (!ok || index < 0 || index >= count) {
        return std::nullopt;
    }
    return index;
}

}  // namespace

const QStringList ICO_SIZES = {QStringLiteral("Auto"),   QStringLiteral("16x16"), QStringLiteral("32x32"),
                               QStringLiteral("48x48"),  QStringLiteral("64x64"), QStringLiteral("128x128"),
                               QStringLiteral("256x256")};
const QStringList BITRATES = {QStringLiteral("64k"),  QStringLiteral("96k"),  QStringLiteral("128k"),
                              QStringLiteral("192k"), QStringLiteral("256k"), QStringLiteral("320k")};
const QStringList RESOLUTIONS = {QStringLiteral("Original"), QStringLiteral("640x480"),   QStringLiteral("800x600"),
                                 QStringLiteral("1280x720"), QStringLiteral("1920x1080"), QStringLiteral("2560x1440"),
                                 QStringLiteral("3840x2160")};

OptionsFields options_fields_for(const QString &ext, const QString &fmt)
{
    const bool video_input = VIDEO_EXTS.contains(ext);
    const bool audio_input = AUDIO_EXTS.contains(ext);
    // ext carries its dot but fmt does not, so the target gets one before it is looked up in the
    // same extension sets.
    const QString target_ext = QLatin1Char('.') + fmt;
    const bool audio_target = is_audio_format(fmt);
    const bool video_target = is_video_format(fmt);

    OptionsFields fields;
    // Volume, frame rate and trim are offered when either the input or the target is audio or
    // video.
    fields.audio_video =
        video_input || audio_input || VIDEO_EXTS.contains(target_ext) || AUDIO_EXTS.contains(target_ext);
    fields.ico_size = fmt == QLatin1String("ico");
    fields.bg_color = fmt == QLatin1String("jpg") || fmt == QLatin1String("jpeg");
    fields.gif_frame = ext == QLatin1String(".gif");
    // Bitrate applies to audio targets and to any video input; resolution applies to video on
    // either side; a background applies only when audio becomes video.
    fields.bitrate = audio_target || video_input;
    fields.resolution = video_target || video_input;
    fields.audio_bg = audio_input && video_target;
    return fields;
}

int volume_percent(std::optional<double> volume)
{
    // No stored volume counts as 1.0, giving 100; 1.234 gives 123, 3.0 is held at 200 and a
    // negative volume at 0.
    return qBound(0, qRound(volume.value_or(1.0) * 100.0), 200);
}

QList<StreamEntry> audio_stream_entries(const QStringList &lines)
{
    // Row 0 stores an empty value for the default track; stream i stores "i" at row i+1.
    QList<StreamEntry> entries {{QStringLiteral("Default"), QString()}};
    for (int index = 0; index < lines.size(); ++index) {
        entries.append({entry_text(QStringLiteral("Track "), index + 1, lines.at(index)), QString::number(index)});
    }
    return entries;
}

QList<StreamEntry> sub_stream_entries(const QStringList &lines)
{
    // Rows 0 and 1 store "none" and an empty value; stream i stores "i" at row i+2.
    QList<StreamEntry> entries {{QStringLiteral("None"), QStringLiteral("none")},
                                {QStringLiteral("Default"), QString()}};
    for (int index = 0; index < lines.size(); ++index) {
        entries.append({entry_text(QStringLiteral("Sub "), index + 1, lines.at(index)), QString::number(index)});
    }
    return entries;
}

int audio_stream_position(const std::optional<QString> &stored, int stream_count)
{
    // An absent or empty value is the Default row at 0; an index outside [0, stream_count) falls
    // back to 0 as well.
    if (!stored || stored->isEmpty()) {
        return 0;
    }
    const std::optional<int> index = stream_index(*stored, stream_count);
    // For example, "2" with 4 streams gives row 3.
    return index ? *index + 1 : 0;
}

int sub_stream_position(const std::optional<QString> &stored, int stream_count)
{
    // An absent or empty value means Default, which is row 1 in this list, not 0.
    if (!stored || stored->isEmpty()) {
        return 1;
    }
    if (*stored == QLatin1String("none")) {
        return 0;
    }
    const std::optional<int> index = stream_index(*stored, stream_count);
    // An index out of range falls back to row 0, the None entry; for example, "5" with 3 streams.
    return index ? *index + 2 : 0;
}

}  // namespace velmora
