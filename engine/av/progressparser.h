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
    int percent = 0;     // 0 to 100
    QString remaining;   // "mm:ss" or "hh:mm:ss", empty when not yet known
};

// Reads "Duration:" and "time=" out of FFmpeg's lines. The last duration seen is the
// reference (with several inputs, the last input's); a time before any duration reports
// nothing. One parser belongs to one run.
class ProgressParser final
{
public:
    ProgressParser();

    // elapsed_seconds: time since the child was started.
    std::optional<ProgressUpdate> handle_line(const QString &line, double elapsed_seconds);
    double duration_seconds() const { return _duration_seconds; }

private:
    QRegularExpression _duration_pattern;
    QRegularExpression _time_pattern;
    double _duration_seconds = 0.0;
};

// Whole seconds as "mm:ss", or "hh:mm:ss" from one hour on; each field at least two digits.
QString _format_remaining(long long seconds);

}  // namespace velmora
