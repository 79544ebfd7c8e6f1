/*
 * Formats finished jobs, probes and tag lookups as single lines and writes them, flushed at once,
 * to standard output or standard error. write_result chooses between result_line's tab-separated
 * form and result_json's compact object. Both forms add compress_note's size change only when
 * sizes are shown. The tab form passes its text fields through one_line, so a message with a line
 * break cannot split a result across lines.
 */
#include "cli/clioutput.h"

#include "engine/jobs/sizechange.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace velmora::cli {

namespace {

QString one_line(QString text)
{
    // Tab, newline and carriage return become two-character escapes; for example a message
    // "a<TAB>b" is written as a\tb.
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

QString compress_note(const JobResult &result)
{
    // Failures and jobs that measured no sizes get no note.
    if (!result.success || !result.sizes_measured()) {
        return {};
    }
    // A kept original is checked before any size change, since its output is only a copy.
    if (result.kept_original) {
        return QStringLiteral("Already compact: kept the original");
    }
    return size_change_text(result.input_bytes, result.output_bytes);
}

QString result_line(const QString &input, const JobResult &result, Sizes sizes)
{
    const QString line = (result.success ? QStringLiteral("ok") : QStringLiteral("failed")) + QLatin1Char('\t')
        + one_line(input) + QLatin1Char('\t') + one_line(result.message);
    const QString note = sizes == Sizes::Shown ? compress_note(result) : QString();
    return note.isEmpty() ? line : line + QLatin1Char('\t') + note;
}

QString result_json(const QString &input, const JobResult &result, double seconds, Sizes sizes)
{
    // Cancelled is reported only for a result that did not succeed.
    const bool cancelled = !result.success && result.cancelled;
    const QString status = result.success ? QStringLiteral("ok")
        : cancelled                       ? QStringLiteral("cancelled")
                                          : QStringLiteral("failed");
    // On success the message holds the output path, so it fills "output" and "message" takes the
    // compress note. On failure "output" is empty and "message" holds the reason.
    QJsonObject object {{QStringLiteral("input"), input},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("output"), result.success ? result.message : QString()},
                        {QStringLiteral("message"), result.success ? compress_note(result) : result.message},
                        {QStringLiteral("seconds"), std::round(seconds * 1000.0) / 1000.0}};
    if (sizes == Sizes::Shown) {
        // A job that wrote nothing measured nothing: the input is measured here.
        const bool measured = result.sizes_measured();
        // Without measured sizes, the input's size is read from disk here, and QFileInfo gives 0
        // for a file that does not exist.
        object.insert(QStringLiteral("input_bytes"), measured ? result.input_bytes : QFileInfo(input).size());
        object.insert(QStringLiteral("output_bytes"),
                      measured ? QJsonValue(result.output_bytes) : QJsonValue(QJsonValue::Null));
        object.insert(QStringLiteral("kept_original"), result.kept_original);
    }
    return compact(object);
}

void write_result(ResultFormat format, const QString &input, const JobResult &result, double seconds, Sizes sizes)
{
    if (format == ResultFormat::Json) {
        write_stdout_line(result_json(input, result, seconds, sizes));
    } else {
        write_stdout_line(result_line(input, result, sizes));
    }
}

QString media_info_json(const QString &path, const MediaInfo &info)
{
    QJsonObject object {{QStringLiteral("path"), path},
                        {QStringLiteral("codec"), info.codec},
                        {QStringLiteral("res"), info.res},
                        {QStringLiteral("fps"), info.fps},
                        {QStringLiteral("bitrate"), info.bitrate}};
    if (info.streams) {
        object.insert(QStringLiteral("streams"),
                      QJsonObject {{QStringLiteral("audio"), QJsonArray::fromStringList(info.streams->audio)},
                                   {QStringLiteral("subtitle"), QJsonArray::fromStringList(info.streams->subtitle)}});
    } else {
        object.insert(QStringLiteral("streams"), QJsonValue::Null);
    }
    return compact(object);
}

QString rename_tags_json(const QString &path, const RenameTags &tags)
{
    return compact(QJsonObject {{QStringLiteral("path"), path},
                                {QStringLiteral("name"), tags.name},
                                {QStringLiteral("res"), tags.res},
                                {QStringLiteral("size"), tags.size},
                                {QStringLiteral("date"), tags.date},
                                {QStringLiteral("length"), tags.length}});
}

void write_stdout_line(const QString &line)
{
    // Each line is flushed at once so a program reading the pipe sees every result as it finishes.
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void write_error_line(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace velmora::cli
