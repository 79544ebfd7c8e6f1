#include "engine/av/failurecause.h"

#include <QRegularExpression>
#include <QStringList>

namespace velmora {

namespace {

enum class LineKind { Complaint, Information, Trailer };

// The engine's own words before FFmpeg's output ("FFmpeg error: ", a split's "Video split
// failed: "): what follows them on their line is judged on its own.
const QRegularExpression &engine_prefix()
{
    static const QRegularExpression PREFIX(
        QStringLiteral("^(?:(?:(?:FFmpeg|Compression) [Ee]rror|(?:Video|Audio) split failed): )+"));
    return PREFIX;
}

// FFmpeg's lines that describe the run rather than a problem. Indented lines belong to the
// banner (build flags, library versions) or to a listing (metadata, streams, mapping); an
// encoder reports its set-up and statistics under its tag.
LineKind kind_of(const QString &line)
{
    if (line.trimmed().isEmpty() || line.front().isSpace()) {
        return LineKind::Information;
    }
    static const QRegularExpression INFORMATION(
        QStringLiteral("^ffmpeg version |^(Input|Output) #\\d|^Stream mapping:|^Press \\[q\\]|^(frame|size)=\\s*\\S"
                       "|^video:\\S+ audio:|^Guessed Channel Layout|^Trailing option"
                       "|^\\[[^\\]]* @ [^\\]]*\\] (video:\\S+ audio:|using |profile |\\d+ - core |frame [IPB]:"
                       "|mb [IPB] |kb/s:)"));
    if (INFORMATION.match(line).hasMatch()) {
        return LineKind::Information;
    }
    // Said after the cause, whatever it was: they repeat or summarise it.
    static const QRegularExpression TRAILER(
        QStringLiteral("^Conversion failed!|^Exiting normally|^To ignore this|^Error opening (input|output) files?"
                       "|^Error (while )?(closing|finishing)|^Received > ?3 system signals"
                       "|^Error while processing the decoded data|^Error reinitializing filters|^Failed to inject frame"
                       "|^Error initializing output stream|^Task finished with error code"));
    if (TRAILER.match(line).hasMatch()) {
        return LineKind::Trailer;
    }
    return LineKind::Complaint;
}

// Whether a complaint reads as an error rather than a warning such as "misdetection possible".
bool says_error(const QString &complaint)
{
    static const QRegularExpression ERROR_WORDS(
        QStringLiteral("error|fail|invalid|not found|no such|cannot|can't|could not|couldn't|unable|unknown"
                       "|unsupported|not supported|denied|no space|does not|doesn't|undefined|incorrect"
                       "|not divisible|missing|impossible|mismatch|not allowed|out of memory|corrupt|truncated"
                       "|unrecognized|too (large|big|small|many)|not exist|refused|broken"),
        QRegularExpression::CaseInsensitiveOption);
    return ERROR_WORDS.match(complaint).hasMatch();
}

QString without_tags(const QString &line)
{
    static const QRegularExpression TAGS(QStringLiteral("^(\\[[^\\]]* @ (0x)?[0-9a-fA-F]+\\]\\s*)+"));
    return QString(line).remove(TAGS).trimmed();
}

QString first_line(const QString &message)
{
    const QStringList lines = message.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty()) {
            return line.trimmed();
        }
    }
    return {};
}

}  // namespace

QString failure_cause(const QString &message)
{
    const QStringList lines = message.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    // The first complaint, and the first that reads as an error, of the group of complaints
    // in progress and of the latest group that had one; a group ends at an information line.
    QString group_first;
    QString group_error;
    QString latest_first;
    QString latest_error;
    QString first_trailer;
    QString prefix;
    const auto close_group = [&] {
        if (!group_first.isEmpty()) {
            latest_first = group_first;
        }
        if (!group_error.isEmpty()) {
            latest_error = group_error;
        }
        group_first.clear();
        group_error.clear();
    };
    for (const QString &raw : lines) {
        QString line = raw;
        while (!line.isEmpty() && line.back().isSpace()) {
            line.chop(1);
        }
        // On the first line, or on a later one of a log that put the cause first.
        const QString line_prefix = engine_prefix().match(line).captured();
        if (!line_prefix.isEmpty()) {
            line.remove(0, line_prefix.size());
            if (prefix.isEmpty()) {
                prefix = line_prefix;
            }
        }
        switch (kind_of(line)) {
        case LineKind::Information:
            close_group();
            break;
        case LineKind::Trailer:
            if (first_trailer.isEmpty()) {
                first_trailer = line.trimmed();
            }
            break;
        case LineKind::Complaint: {
            const QString complaint = without_tags(line);
            if (complaint.isEmpty()) {
                break;
            }
            if (group_first.isEmpty()) {
                group_first = line_prefix + complaint;
            }
            if (group_error.isEmpty() && says_error(complaint)) {
                group_error = line_prefix + complaint;
            }
            break;
        }
        }
    }
    close_group();
    if (!latest_error.isEmpty()) {
        return latest_error;
    }
    if (!latest_first.isEmpty()) {
        return latest_first;
    }
    if (!first_trailer.isEmpty()) {
        return first_trailer;
    }
    // Nothing of FFmpeg's says more than the engine's own words, "FFmpeg error".
    QString words = prefix.trimmed();
    if (words.endsWith(QLatin1Char(':'))) {
        words.chop(1);
    }
    return words;
}

QString failure_log(const QString &message)
{
    const QString cause = failure_cause(message);
    if (cause.isEmpty() || first_line(message).contains(cause)) {
        return message;
    }
    return cause + QStringLiteral("\n\n") + message;
}

}  // namespace velmora
