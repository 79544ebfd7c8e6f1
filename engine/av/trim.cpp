/*
 * Turns a job's trim texts into seconds, works out the trimmed length, refuses a trim that leaves
 * nothing, and builds the "-ss"/"-to" arguments. Arguments are built from the raw texts, while
 * length and progress use the parsed values.
 */
#include "engine/av/trim.h"

#include <QRegularExpression>

namespace velmora {

namespace {

// ".5" becomes "0.5", which is 0.5. A lone "." or an empty capture gives 0.
double fraction_of(const QString &dotted)
{
    return dotted.size() > 1 ? QString(QLatin1Char('0') + dotted).toDouble() : 0.0;
}

}  // namespace

std::optional<double> parse_ffmpeg_time(const QString &text)
{
    // Built per call: a job reads its trim twice, and no pattern object is shared between threads.
    // Hours of any length; minutes and seconds of one or two digits, each below 60.
    const QRegularExpression clock_pattern(QStringLiteral("^(?:(\\d+):)?(\\d{1,2}):(\\d{1,2})(\\.\\d*)?$"));
    const QRegularExpression seconds_pattern(QStringLiteral("^(\\d+)(\\.\\d*)?(s|ms|us)?$"));
    const QRegularExpressionMatch clock = clock_pattern.match(text);
    if (clock.hasMatch()) {
        const double minutes = clock.captured(2).toDouble();
        const double seconds = clock.captured(3).toDouble();
        // "1:75:00" is refused; hours have no cap, so "100:00:00" gives 360000.
        if (minutes >= 60.0 || seconds >= 60.0) {
            return std::nullopt;
        }
        // "01:02:03.5" gives 3600 + 120 + 3 + 0.5 = 3723.5.
        return clock.captured(1).toDouble() * 3600.0 + minutes * 60.0 + seconds + fraction_of(clock.captured(4));
    }
    const QRegularExpressionMatch plain = seconds_pattern.match(text);
    if (!plain.hasMatch()) {
        return std::nullopt;
    }
    const double value = plain.captured(1).toDouble() + fraction_of(plain.captured(2));
    const QString unit = plain.captured(3);
    // "500ms" gives 0.5, "250us" gives 0.00025, and "1.5" or "1.5s" gives 1.5.
    return unit == QLatin1String("ms") ? value / 1e3 : unit == QLatin1String("us") ? value / 1e6 : value;
}

TrimSpan trim_span(const ConversionOptions &options)
{
    return {parse_ffmpeg_time(options.start_time), parse_ffmpeg_time(options.end_time)};
}

std::optional<double> trim_length_seconds(const ConversionOptions &options, std::optional<double> input_seconds)
{
    const TrimSpan span = trim_span(options);
    // This tells an end that was typed but cannot be read apart from an empty end, which falls
    // back to the input's length.
    const bool end_unread = !options.end_time.isEmpty() && !span.end_seconds;
    const std::optional<double> end = options.end_time.isEmpty() ? input_seconds : span.end_seconds;
    // Start "10" with an empty end and an input of 60 gives 50. An unreadable start gives nothing.
    if (!end || end_unread || (!options.start_time.isEmpty() && !span.start_seconds)) {
        return std::nullopt;
    }
    return *end - span.start_seconds.value_or(0.0);
}

QString trim_problem(const ConversionOptions &options)
{
    // Without the input length only an explicit end can decide. Start "10" with end "5" gives -5,
    // and end "0" with no start gives 0; both are refused.
    const std::optional<double> length = trim_length_seconds(options, std::nullopt);
    if (length && *length <= 0.0) {
        return QStringLiteral("The trim end time must be later than the start time.");
    }
    return {};
}

QStringList input_trim_arguments(const ConversionOptions &options)
{
    QStringList arguments;
    // The raw texts are passed on rather than the parsed seconds, so FFmpeg reads them itself.
    if (!options.start_time.isEmpty()) {
        arguments << QStringLiteral("-ss") << options.start_time;
    }
    if (!options.end_time.isEmpty()) {
        arguments << QStringLiteral("-to") << options.end_time;
    }
    return arguments;
}

}  // namespace velmora
