#pragma once

#include <QString>

namespace velmora {

// The one line of a failed job's message that says why it failed, for a tooltip or a notice.
// A message holding FFmpeg's diagnostic output ("FFmpeg error: " and the last lines it wrote)
// opens with the banner, build flags and stream listings and ends with trailers such as
// "Conversion failed!"; the cause is the first line of FFmpeg's last group of complaints that
// reads as an error, without its "[mov,mp4 @ 0x…]" tag. A message of the engine's own
// ("Input file does not exist.") is its first line. Empty for an empty message. Pure.
QString failure_cause(const QString &message);

// The message for a log: unchanged when its first line already says the cause, otherwise the
// cause, a blank line, and the whole message.
QString failure_log(const QString &message);

}  // namespace velmora
