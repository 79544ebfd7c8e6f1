#pragma once

#include "engine/av/progressparser.h"
#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// A job's trim: its start and end times as the user typed them, in FFmpeg's time syntax.
namespace velmora {

// A time as FFmpeg reads one: [HH:]MM:SS[.fraction], or seconds with an optional fraction and
// an optional unit "s", "ms" or "us" ("90", "1.5", "500ms"). Empty when the text is none of
// these; a negative time is not a trim time either. Pure.
std::optional<double> parse_ffmpeg_time(const QString &text);

// The trim in seconds; a text that is empty or cannot be read leaves its side unset.
TrimSpan trim_span(const ConversionOptions &options);

// Why the trim cannot give any output, or empty. Only an end at or before the start (or at
// zero, without a start) is refused here; a text FFmpeg cannot read is left to FFmpeg, whose
// own message names it.
QString trim_problem(const ConversionOptions &options);

// How long the trimmed output runs, when it is known: the end (or, without one, the input's
// length when given) minus the start (or minus zero without one). Empty when there is no end
// to go by, or when a set text cannot be read.
std::optional<double> trim_length_seconds(const ConversionOptions &options,
                                          std::optional<double> input_seconds = std::nullopt);

// "-ss" start and "-to" end, each when set, to be placed before the input they trim. Both
// are input options: the seek stays fast (FFmpeg jumps to the start instead of decoding up to
// it) and the end counts on the input's own clock, so the output runs exactly from start to
// end. After the input, "-to" would count from the reset timestamps and overshoot by start.
QStringList input_trim_arguments(const ConversionOptions &options);

}  // namespace velmora
