#pragma once

#include "engine/jobs/jobrecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The FFmpeg command lines of compression, splitting and joining, argument by argument
// (pure). Paths are passed in absolute.
namespace velmora {

enum class CompressKind { Video, Audio };

// Quality 1..100 → constant-rate factor 51..6 and audio bit rate 32..320 kbit/s.
int crf_for_quality(int quality);
int audio_kbps_for_quality(int quality);

QStringList compress_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                             CompressKind kind, int quality, const ConversionOptions &options);

// video_format: "gif" for an animated GIF, anything else copies the video stream.
QStringList split_video_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                const QString &video_format);
// audio_format "wav" writes 16-bit PCM; anything else MP3 at 192 kbit/s.
QStringList split_audio_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                const QString &audio_format = QStringLiteral("mp3"));

// The concat list: one "file '...'" line per input (UTF-8), apostrophes written as '\''.
QByteArray join_list_text(const QStringList &absolute_paths);
QStringList join_copy_command(const QString &ffmpeg, const QString &list_path, const QString &output_path);

// A value placed in a filter option inside a filter graph, drawn exactly as written: quoted
// for the graph and escaped for the option parser, so quotes, colons, commas, brackets,
// backslashes and percent signs all stay literal.
QString filter_graph_value(const QString &value);

struct WatermarkStyle
{
    QString text;  // drawn literally
    int size = 72;
    double opacity = 0.7;
    QString font_file;  // a font file path; backslashes count as folder separators on Windows only
};

// Scales and pads every input to width × height, concatenates them with their first audio
// streams, and draws the text 20 pixels from the lower right corner.
QString watermark_filter_graph(int input_count, const QString &width, const QString &height,
                               const WatermarkStyle &style);
QStringList join_watermark_command(const QString &ffmpeg, const QStringList &absolute_paths,
                                   const QString &filter_graph, const QString &output_path);

}  // namespace velmora
