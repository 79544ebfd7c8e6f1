/*
 * Builds FFmpeg argument lists for compressing, splitting and joining, and the escaped text those
 * lists carry. Nothing here runs a process: each function assembles strings, with the FFmpeg
 * program first. Quality maps linearly to a CRF and an audio bit rate. Joining either copies
 * streams through a concat list from join_list_text, or re-encodes through a graph from
 * watermark_filter_graph, whose drawn values pass through filter_graph_value.
 */
#include "engine/av/wholefilecommands.h"

#include "engine/av/avcommands.h"

#include <QDir>

#include <cmath>

namespace velmora {

int crf_for_quality(int quality)
{
    // A linear map truncated toward zero. Quality 1 gives 51, and quality 50 gives 51 - 49 ×
    // 0.4545… = 28.73, so 28; a lower CRF means better x264 quality.
    return static_cast<int>(std::trunc(51 - (quality - 1) * 0.45454545454545453));
}

int audio_kbps_for_quality(int quality)
{
    // The same shape, rising: quality 1 gives 32, and quality 50 gives 32 + 49 × 2.909… = 174.55,
    // so 174 kbit/s.
    return static_cast<int>(std::trunc(32 + (quality - 1) * 2.909090909090909));
}

QStringList compress_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                             CompressKind kind, int quality, const ConversionOptions &options)
{
    // The input part, with any trim options, comes from trimmed_input_command; codec arguments
    // follow it, and every branch puts the output path last.
    QStringList command = trimmed_input_command(ffmpeg, input_path, options);
    // Tested before the general video branch, so an .ogv output never gets libx264; quality / 10
    // is integer division, so 55 gives Theora quality 5.
    if (kind == CompressKind::Video && output_path.endsWith(QLatin1String(".ogv"), Qt::CaseInsensitive)) {
        // An Ogg video holds Theora and Vorbis only; Theora's scale of quality runs from 0 to 10.
        command << QStringLiteral("-vcodec") << QStringLiteral("libtheora") << QStringLiteral("-q:v")
                << QString::number(quality / 10) << QStringLiteral("-acodec") << QStringLiteral("libvorbis");
    } else if (kind == CompressKind::Video) {
        command << QStringLiteral("-vcodec") << QStringLiteral("libx264") << QStringLiteral("-crf")
                << QString::number(crf_for_quality(quality)) << QStringLiteral("-preset") << QStringLiteral("faster")
                << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        // FFmpeg's default audio coder for 3GP (AMR) is not part of common builds.
        if (output_path.endsWith(QLatin1String(".3gp"), Qt::CaseInsensitive)) {
            command << QStringLiteral("-acodec") << QStringLiteral("aac");
        }
    } else {
        // Audio keeps FFmpeg's own codec choice for the output extension and sets only the bit
        // rate, e.g. "174k" at quality 50.
        command << QStringLiteral("-b:a") << QString::number(audio_kbps_for_quality(quality)) + QLatin1Char('k');
    }
    command << output_path;
    return command;
}

QStringList split_video_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                const QString &video_format)
{
    // -y overwrites without asking and -an drops the audio, so both branches write video only.
    QStringList command {ffmpeg, QStringLiteral("-y"), QStringLiteral("-i"), input_path, QStringLiteral("-an")};
    if (video_format == QLatin1String("gif")) {
        // A GIF gets 10 frames a second, 480 pixels of width with the height kept in proportion
        // (-1), Lanczos scaling, and -loop 0 to repeat forever.
        command << QStringLiteral("-vf") << QStringLiteral("fps=10,scale=480:-1:flags=lanczos")
                << QStringLiteral("-loop") << QStringLiteral("0");
    } else {
        command << QStringLiteral("-c:v") << QStringLiteral("copy");
    }
    command << output_path;
    return command;
}

QStringList split_audio_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                const QString &audio_format)
{
    if (audio_format.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) {
        return {ffmpeg,
                QStringLiteral("-y"),
                QStringLiteral("-i"),
                input_path,
                QStringLiteral("-vn"),
                QStringLiteral("-c:a"),
                QStringLiteral("pcm_s16le"),
                output_path};
    }
    return {ffmpeg,
            QStringLiteral("-y"),
            QStringLiteral("-i"),
            input_path,
            QStringLiteral("-vn"),
            QStringLiteral("-ab"),
            QStringLiteral("192k"),
            output_path};
}

QByteArray join_list_text(const QStringList &absolute_paths)
{
    QString text;
    for (const QString &path : absolute_paths) {
        // Separators become forward slashes, then each apostrophe closes the quote, adds an
        // escaped one and reopens it: C:\a\it's.mp4 becomes file 'C:/a/it'\''s.mp4'.
        QString escaped = QDir::fromNativeSeparators(path);
        escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        text += QStringLiteral("file '") + escaped + QStringLiteral("'\n");
    }
    return text.toUtf8();
}

QStringList join_copy_command(const QString &ffmpeg, const QString &list_path, const QString &output_path)
{
    // -safe 0 lets the concat demuxer accept the absolute paths in the list, and -c copy joins the
    // streams without re-encoding.
    return {ffmpeg,
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("concat"),
            QStringLiteral("-safe"),
            QStringLiteral("0"),
            QStringLiteral("-i"),
            list_path,
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            output_path};
}

QString filter_graph_value(const QString &value)
{
    // Two parsers read the value in turn: the graph parser removes one level of quoting,
    // then the option parser splits at ':' and removes backslash escapes.
    QString option_level;
    for (int index = 0; index < value.size(); ++index) {
        const QChar character = value.at(index);
        const bool edge = index == 0 || index == value.size() - 1;
        if (character == QLatin1Char('\\') || character == QLatin1Char('\'') || character == QLatin1Char(':')
            || (edge && character.isSpace())) {
            option_level += QLatin1Char('\\');
        }
        option_level += character;
    }
    // Graph level second: an apostrophe cannot be escaped inside single quotes, so each one is
    // written as '\''. For example, "it's" ends as 'it\'\''s'.
    option_level.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + option_level + QLatin1Char('\'');
}

QString watermark_filter_graph(int input_count, const QString &width, const QString &height,
                               const WatermarkStyle &style)
{
    QString graph;
    // One chain per input fits it inside width × height keeping its aspect ratio, pads the rest
    // centred, sets square pixels and labels it [v0], [v1], ….
    for (int index = 0; index < input_count; ++index) {
        const QString number = QString::number(index);
        graph += QLatin1Char('[') + number + QStringLiteral(":v]scale=") + width + QLatin1Char(':') + height
            + QStringLiteral(":force_original_aspect_ratio=decrease,pad=") + width + QLatin1Char(':') + height
            + QStringLiteral(":(ow-iw)/2:(oh-ih)/2,setsar=1[v") + number + QStringLiteral("];");
    }
    // Concat takes interleaved video/audio pairs in input order, e.g. [v0][0:a][v1][1:a] for two
    // files, so each input needs an audio stream.
    for (int index = 0; index < input_count; ++index) {
        const QString number = QString::number(index);
        graph += QStringLiteral("[v") + number + QStringLiteral("][") + number + QStringLiteral(":a]");
    }
    graph += QStringLiteral("concat=n=") + QString::number(input_count) + QStringLiteral(":v=1:a=1[outv_pre][outa];");
    // expansion=none keeps drawtext from interpreting % sequences, and the box has zero alpha; the
    // text and font path pass through filter_graph_value so their punctuation stays literal.
    graph += QStringLiteral("[outv_pre]drawtext=text=") + filter_graph_value(style.text)
        + QStringLiteral(":expansion=none:x=w-tw-20:y=h-th-20:fontsize=") + QString::number(style.size)
        + QStringLiteral(":fontcolor=white:alpha=") + format_decimal(style.opacity)
        + QStringLiteral(":box=1:boxcolor=black@0.0:fontfile=")
        + filter_graph_value(QDir::fromNativeSeparators(style.font_file)) + QStringLiteral("[outv]");
    return graph;
}

QStringList join_watermark_command(const QString &ffmpeg, const QStringList &absolute_paths,
                                   const QString &filter_graph, const QString &output_path)
{
    QStringList command {ffmpeg, QStringLiteral("-y")};
    // The order of the -i inputs sets the indices the graph names, so the paths must match the
    // graph's input_count in both order and number.
    for (const QString &path : absolute_paths) {
        command << QStringLiteral("-i") << path;
    }
    command << QStringLiteral("-filter_complex") << filter_graph << QStringLiteral("-map") << QStringLiteral("[outv]")
            << QStringLiteral("-map") << QStringLiteral("[outa]") << QStringLiteral("-c:v") << QStringLiteral("libx264")
            << QStringLiteral("-preset") << QStringLiteral("fast") << QStringLiteral("-pix_fmt")
            << QStringLiteral("yuv420p") << QStringLiteral("-c:a") << QStringLiteral("aac") << output_path;
    return command;
}

}  // namespace velmora
