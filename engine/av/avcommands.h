#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// The FFmpeg command lines of conversion, argument by argument (pure). Paths are passed in
// absolute, so none can be taken for an option.
namespace velmora {

bool is_audio_format(const QString &target);  // lower case, no dot
bool is_video_format(const QString &target);

// The shortest decimal that reads back as the same number, with at least one digit after
// the point: 0.5, 1.25, 2.0, 0.0.
QString format_decimal(double value);

// FFmpeg and "-y", the trim (see input_trim_arguments), "-i" input: the head that
// conversion and compression commands share.
QStringList trimmed_input_command(const QString &ffmpeg, const QString &input_path, const ConversionOptions &options);

// The general form: every FFmpeg conversion but audio onto a background picture.
// input_ext: lower case with its dot; target: lower case without one.
QStringList general_form_command(const QString &ffmpeg, const QString &input_path, const QString &output_path,
                                 const QString &input_ext, const QString &target, const QString &encoder,
                                 const ConversionOptions &options);

// Copies an audio file's embedded cover picture out unchanged.
QStringList album_art_command(const QString &ffmpeg, const QString &input_path, const QString &art_path);

// Audio onto a still picture (looped) or an animated GIF (extension .gif in any case).
// The trim applies to the audio input, the one that sets the output's length. When the trimmed
// length is known (from the end, or without one from audio_seconds, the audio's own length)
// it limits the output ("-t"), so the picture ends with the audio; otherwise the output ends
// with its shorter stream ("-shortest"), which lets a picture run on a little.
QStringList background_form_command(const QString &ffmpeg, const QString &background_path, const QString &input_path,
                                    const QString &output_path, const QString &encoder,
                                    const ConversionOptions &options,
                                    std::optional<double> audio_seconds = std::nullopt);

}  // namespace velmora
