/*
 * LineSplitter cuts stderr byte chunks into line pieces. Between calls it keeps a partial line and
 * a flag for a chunk that ended in "\r". ProgressParser turns each line into an optional percent
 * and remaining-time estimate, measured against the trimmed length. format_remaining writes that
 * estimate as a clock string.
 */
#include "engine/av/progressparser.h"

#include <algorithm>
#include <cmath>

namespace velmora {

std::vector<LineSplitter::Piece> LineSplitter::feed(const QByteArray &bytes)
{
    std::vector<Piece> pieces;
    int start = 0;
    // Chunks "a\r" then "\nb\n" give "a\r", then "\n" marked as completing, then "b\n".
    if (_after_cr && !bytes.isEmpty() && bytes.at(0) == '\n') {
        pieces.push_back({QByteArray(1, '\n'), true});
        start = 1;
    }
    _after_cr = false;
    for (int index = start; index < bytes.size(); ++index) {
        const char byte = bytes.at(index);
        if (byte != '\n' && byte != '\r') {
            continue;
        }
        int end = index + 1;
        // A "\r\n" inside one chunk stays together as a single ending.
        if (byte == '\r' && end < bytes.size() && bytes.at(end) == '\n') {
            ++end;
        }
        _pending.append(bytes.constData() + start, end - start);
        pieces.push_back({_pending, false});
        _pending.clear();
        // The flag is set only when this line ended with a lone "\r" that was the chunk's last
        // byte. Any later line in the chunk recomputes it.
        _after_cr = byte == '\r' && end == index + 1 && end == bytes.size();
        start = end;
        // Setting the index to end-1 lets the loop's increment resume right after the ending.
        index = end - 1;
    }
    // Bytes after the last ending wait in _pending for the next chunk or for finish().
    _pending.append(bytes.constData() + start, bytes.size() - start);
    return pieces;
}

std::vector<LineSplitter::Piece> LineSplitter::finish()
{
    std::vector<Piece> pieces;
    if (!_pending.isEmpty()) {
        pieces.push_back({_pending, false});
        _pending.clear();
    }
    _after_cr = false;
    return pieces;
}

ProgressParser::ProgressParser(const TrimSpan &trim)
    : _duration_pattern(QStringLiteral("Duration:\\s+(\\d+):(\\d+):(\\d+\\.\\d+)"))
    , _time_pattern(QStringLiteral("time=(\\d+):(\\d+):(\\d+\\.\\d+)"))
    , _trim(trim)
{
}

// With duration 120 and trim 10..50, the reference is min(50,120) - 10 = 40. With an end of 200 it
// is 120 - 10 = 110. With no duration and no end but a start of 10, it is -10, and nothing is
// reported.
double ProgressParser::referenceSeconds() const
{
    double end = _duration_seconds;
    if (_trim.end_seconds) {
        end = _duration_seconds > 0.0 ? std::min(*_trim.end_seconds, _duration_seconds) : *_trim.end_seconds;
    }
    return end - _trim.start_seconds.value_or(0.0);
}

namespace {

double seconds_of(const QRegularExpressionMatch &match)
{
    return match.captured(1).toDouble() * 3600.0 + match.captured(2).toDouble() * 60.0 + match.captured(3).toDouble();
}

}  // namespace

std::optional<ProgressUpdate> ProgressParser::handle_line(const QString &line, double elapsed_seconds)
{
    const QRegularExpressionMatch duration = _duration_pattern.match(line);
    if (duration.hasMatch()) {
        // Each later Duration line replaces the earlier value.
        _duration_seconds = seconds_of(duration);
    }
    const QRegularExpressionMatch time = _time_pattern.match(line);
    const double reference = referenceSeconds();
    if (!time.hasMatch() || reference <= 0.0) {
        return std::nullopt;
    }
    const double ratio = seconds_of(time) / reference * 100.0;
    ProgressUpdate update;
    // A time of 20 s against a reference of 40 gives 50. The percent is truncated and capped at
    // 100, since the time can pass the reference.
    update.percent = static_cast<int>(std::min(100.0, std::trunc(ratio)));
    if (update.percent > 5) {
        // The estimate uses the truncated percent: 30 s elapsed at 50% gives a total of 60 and 30
        // remaining, shown as "00:30".
        const double total = elapsed_seconds / (update.percent / 100.0);
        const auto remaining = static_cast<long long>(std::trunc(total - elapsed_seconds));
        // A remaining time of zero or less leaves the text empty.
        if (remaining > 0) {
            update.remaining = format_remaining(remaining);
        }
    }
    return update;
}

QString format_remaining(long long seconds)
{
    // 3725 gives 1 hour, 2 minutes and 5 seconds, "01:02:05"; 125 gives "02:05".
    const long long hours = seconds / 3600;
    const long long minutes = (seconds % 3600) / 60;
    const long long rest = seconds % 60;
    const auto field = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (hours > 0) {
        return field(hours) + QLatin1Char(':') + field(minutes) + QLatin1Char(':') + field(rest);
    }
    return field(minutes) + QLatin1Char(':') + field(rest);
}

}  // namespace velmora
