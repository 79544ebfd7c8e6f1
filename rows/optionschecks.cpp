/*
 * Turns the options dialog's typed frame rate, start and end texts into catalogue keys naming what
 * is wrong with each. The rate is read here as a decimal or a ratio of whole numbers. The times go
 * through parse_ffmpeg_time, and their order through trim_problem.
 */
#include "rows/optionschecks.h"

#include "engine/av/trim.h"

#include <QRegularExpression>

#include <optional>

namespace velmora {

namespace {

std::optional<double> frame_rate_of(const QString &text)
{
    // Built per call: the dialog checks on the user-interface thread only, a few times a second.
    const QRegularExpression decimal(QStringLiteral("^(?:\\d+(?:\\.\\d*)?|\\.\\d+)$"));
    const QRegularExpression ratio(QStringLiteral("^(\\d+)[/:](\\d+)$"));
    if (decimal.match(text).hasMatch()) {
        return text.toDouble();
    }
    const QRegularExpressionMatch parts = ratio.match(text);
    if (!parts.hasMatch()) {
        return std::nullopt;
    }
    const double denominator = parts.captured(2).toDouble();
    if (denominator <= 0.0) {
        return std::nullopt;
    }
    // For example "30000/1001" gives about 29.97, while a zero denominator such as "30/0" is
    // turned away above, so the rate is reported invalid.
    return parts.captured(1).toDouble() / denominator;
}

}  // namespace

TypedOptionProblems typed_option_problems(const QString &fps, const QString &start, const QString &end)
{
    TypedOptionProblems problems;
    const QString rate_text = fps.trimmed();
    if (!rate_text.isEmpty()) {
        const std::optional<double> rate = frame_rate_of(rate_text);
        if (!rate || *rate <= 0.0 || *rate > MAX_FRAME_RATE) {
            problems.fps = QStringLiteral("invalid_fps");
        }
    }

    ConversionOptions trim;
    trim.start_time = start.trimmed();
    trim.end_time = end.trimmed();
    if (!trim.start_time.isEmpty() && !parse_ffmpeg_time(trim.start_time)) {
        problems.start = QStringLiteral("invalid_time");
    }
    if (!trim.end_time.isEmpty() && !parse_ffmpeg_time(trim.end_time)) {
        problems.end = QStringLiteral("invalid_time");
    } else if (problems.start.isEmpty() && !trim_problem(trim).isEmpty()) {
        problems.end = QStringLiteral("end_before_start");
    }
    return problems;
}

}  // namespace velmora
