#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// Splits FFmpeg's diagnostic stream into lines that end at "\n", "\r" or "\r\n"; every line
// keeps its ending. FFmpeg ends its status line with a lone "\r", so a line is handed out as
// soon as its "\r" arrives; a "\n" that turns out to follow it in the next chunk comes back
// as a piece that completes the previous line rather than as a line of its own.
class LineSplitter final
{
public:
    struct Piece
    {
        QByteArray bytes;
        bool completes_previous = false;
    };

    std::vector<Piece> feed(const QByteArray &bytes);
    // The unterminated rest once the stream has ended, if any.
    std::vector<Piece> finish();

private:
    QByteArray _pending;
    bool _after_cr = false;
};

struct ProgressUpdate
{
    int percent = 0;  // 0 to 100
    QString remaining;  // "mm:ss" or "hh:mm:ss", empty when not yet known
};

// The part of the input a trimmed run writes, in seconds on the input's own clock; an unset
// side is the input's start or end.
struct TrimSpan
{
    std::optional<double> start_seconds;
    std::optional<double> end_seconds;
};

// Reads "Duration:" and "time=" out of FFmpeg's lines. The last duration seen is the input's
// length (with several inputs, the last input's, which is the trimmed one); the reference the
// time is measured against is the trimmed length: the end (or the input's length when the
// end is unset or lies beyond it) minus the start. A set end gives a reference before any
// duration line; otherwise a time before any duration reports nothing, and so does a trim
// that leaves nothing. One parser belongs to one run.
class ProgressParser final
{
public:
    explicit ProgressParser(const TrimSpan &trim = {});

    // elapsed_seconds: time since the child was started.
    std::optional<ProgressUpdate> handle_line(const QString &line, double elapsed_seconds);

private:
    double referenceSeconds() const;

    QRegularExpression _duration_pattern;
    QRegularExpression _time_pattern;
    TrimSpan _trim;
    double _duration_seconds = 0.0;
};

// Whole seconds as "mm:ss", or "hh:mm:ss" from one hour on; each field at least two digits.
QString format_remaining(long long seconds);

}  // namespace velmora
