/*
 * Builds FFmpeg argument lists for conversion without running anything. There is a shared head of
 * the program, "-y", the trim and the input, followed by codec choices for each target, stream
 * mapping and filters, with the output path last. The two format lists decide which options apply,
 * such as audio bitrate or video scaling. format_decimal renders volumes and durations.
 */
#include "engine/av/avcommands.h"

#include "engine/av/trim.h"
#include "engine/jobs/mediakinds.h"

#include <QLocale>

namespace velmora {

namespace {

const QStringList AUDIO_FORMATS = {QStringLiteral("mp3"),  QStringLiteral("wav"), QStringLiteral("ogg"),
                                   QStringLiteral("flac"), QStringLiteral("aac"), QStringLiteral("m4a")};
const QStringList VIDEO_FORMATS = {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mov"),
                                   QStringLiteral("mkv"), QStringLiteral("webm")};

QString scale_filter(const QString &resolution)
{
    // "1280x720" gives "scale=1280:720"; a missing part becomes empty through value(), so "1280"
    // gives "scale=1280:".
    const QStringList size = resolution.split(QLatin1Char('x'));
    return QStringLiteral("scale=") + size.value(0) + QLatin1Char(':') + size.value(1);
}

void append_volume(QStringList &command, double volume)
{
    // The default of 1.0 adds nothing; 0.5 adds "-filter:a volume=0.5".
    if (volume != 1.0) {
        command << QStringLiteral("-filter:a") << QStringLiteral("volume=") + format_decimal(volume);
    }
}

}  // namespace

bool is_audio_format(const QString &target)
{
    return AUDIO_FORMATS.contains(target);
}

bool is_video_format(const QString &target)
{
    return VIDEO_FORMATS.contains(target);
}

QString format_decimal(double value)
{
    // Fixed notation keeps exponents out of the text; a whole number such as 2 comes back as "2"
    // and gets ".0" added.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QStringList trimmed_input_command(const QString &ffmpeg, const QString &input_path, const ConversionOptions &options)
{
    // The trim arguments come before "-i", so FFmpeg applies them to this input rather than to the
    // output.
    return QStringList {ffmpeg, QStringLiteral("-y")} + input_trim_arguments(options)
        + QStringList {QStringLiteral("-i"), input_path};
}

QStringList general_form_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                 const QString &input_ext, const QString &target, const QString &encoder,
                                 const ConversionOptions &options)
{
    QStringList command = trimmed_input_command(ffmpeg, input_path, options);
    // webm uses VP9 in constant-quality mode ("-b:v 0" with "-crf 30") and Opus. mp4 uses the
    // given encoder, AAC and yuv420p. Other targets get no codec arguments, so FFmpeg picks codecs
    // from the output name.
    if (target == QLatin1String("webm")) {
        command << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9") << QStringLiteral("-c:a")
                << QStringLiteral("libopus") << QStringLiteral("-b:v") << QStringLiteral("0") << QStringLiteral("-crf")
                << QStringLiteral("30");
    } else if (target == QLatin1String("mp4")) {
        command << QStringLiteral("-c:v") << encoder << QStringLiteral("-c:a") << QStringLiteral("aac")
                << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    }
    const bool audio_target = is_audio_format(target);
    // Extracting audio from a video input drops the picture stream with "-vn".
    if (VIDEO_EXTS.contains(input_ext) && audio_target) {
        command << QStringLiteral("-vn");
    }
    // Bitrate is applied only to audio targets and scaling only to video targets; other
    // combinations ignore the option.
    if (options.bitrate && audio_target) {
        command << QStringLiteral("-b:a") << *options.bitrate;
    }
    if (options.resolution && is_video_format(target)) {
        command << QStringLiteral("-vf") << scale_filter(*options.resolution);
    }
    if (!options.fps.isEmpty()) {
        command << QStringLiteral("-r") << options.fps;
    }
    if (!options.audio_stream.isEmpty()) {
        command << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map")
                << QStringLiteral("0:a:") + options.audio_stream;
    }
    // "none" drops subtitles with "-sn"; any other non-empty value maps that subtitle stream of
    // the input.
    if (options.sub_stream == QLatin1String("none")) {
        command << QStringLiteral("-sn");
    } else if (!options.sub_stream.isEmpty()) {
        command << QStringLiteral("-map") << QStringLiteral("0:s:") + options.sub_stream;
    }
    append_volume(command, options.volume);
    command << output_path;
    return command;
}

QStringList album_art_command(const QString &ffmpeg, const QString &input_path, const QString &art_path)
{
    // "-an" drops the audio and "-vcodec copy" copies the cover stream without re-encoding.
    return {ffmpeg,
            QStringLiteral("-y"),
            QStringLiteral("-i"),
            input_path,
            QStringLiteral("-an"),
            QStringLiteral("-vcodec"),
            QStringLiteral("copy"),
            art_path};
}

QStringList background_form_command(const QString &ffmpeg, const QString &background_path, const QString &input_path,
                                    const QString &output_path, const QString &encoder,
                                    const ConversionOptions &options, std::optional<double> audio_seconds)
{
    // 192k is used when no bitrate is set.
    const QString bitrate = options.bitrate.value_or(QStringLiteral("192k"));
    const bool animated = background_path.toLower().endsWith(QLatin1String(".gif"));
    QStringList command {ffmpeg, QStringLiteral("-y")};
    // A GIF plays its own frames with "-ignore_loop 0"; any other picture is repeated as a single
    // frame with "-loop 1".
    if (animated) {
        command << QStringLiteral("-ignore_loop") << QStringLiteral("0");
    } else {
        command << QStringLiteral("-loop") << QStringLiteral("1");
    }
    // The trim arguments sit after the picture's input and before the audio's "-i", so they apply
    // to the audio input.
    command << QStringLiteral("-i") << background_path << input_trim_arguments(options);
    command << QStringLiteral("-i") << input_path << QStringLiteral("-c:v") << encoder;
    if (!animated) {
        command << QStringLiteral("-tune") << QStringLiteral("stillimage");
    }
    command << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << bitrate
            << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    // "-shortest" stops a looped picture only well after the audio (the video encoder runs ahead
    // by its look-ahead), so a known length ends both streams instead. Not both: an animated
    // picture's last frame ends before that length, and "-shortest" would cut the audio there.
    const std::optional<double> length = trim_length_seconds(options, audio_seconds);
    // A length of 0 or below counts as unknown and falls back to "-shortest".
    if (length && *length > 0.0) {
        command << QStringLiteral("-t") << format_decimal(*length);
    } else {
        command << QStringLiteral("-shortest");
    }
    // Without a resolution, width and height are rounded down to even numbers, e.g. 641x481
    // becomes 640x480, as yuv420p output needs even dimensions.
    command << QStringLiteral("-vf")
            << (options.resolution ? scale_filter(*options.resolution)
                                   : QStringLiteral("scale=trunc(iw/2)*2:trunc(ih/2)*2"));
    append_volume(command, options.volume);
    command << output_path;
    return command;
}

}  // namespace velmora
