#include "cli/clioutput.h"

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

QString result_line(bool success, const QString &input, const QString &message)
{
    return (success ? QStringLiteral("ok") : QStringLiteral("failed")) + QLatin1Char('\t') + one_line(input)
        + QLatin1Char('\t') + one_line(message);
}

void write_result_line(bool success, const QString &input, const QString &message)
{
    write_stdout_line(result_line(success, input, message));
}

QString result_json(const QString &input, const JobResult &result, double seconds, Sizes sizes)
{
    const bool cancelled = !result.success && result.cancelled;
    const QString status = result.success ? QStringLiteral("ok")
        : cancelled                       ? QStringLiteral("cancelled")
                                          : QStringLiteral("failed");
    QJsonObject object {{QStringLiteral("input"), input},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("output"), result.success ? result.message : QString()},
                        {QStringLiteral("message"), result.success ? QString() : result.message},
                        {QStringLiteral("seconds"), std::round(seconds * 1000.0) / 1000.0}};
    if (sizes == Sizes::Shown) {
        const QStringList outputs = result.success ? result.message.split(QStringLiteral("||")) : QStringList();
        object.insert(QStringLiteral("input_bytes"), QFileInfo(input).size());
        object.insert(QStringLiteral("output_bytes"),
                      outputs.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QFileInfo(outputs.first()).size()));
    }
    return compact(object);
}

void write_result(ResultFormat format, const QString &input, const JobResult &result, double seconds, Sizes sizes)
{
    if (format == ResultFormat::Json) {
        write_stdout_line(result_json(input, result, seconds, sizes));
    } else {
        write_result_line(result.success, input, result.message);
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
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void write_error_line(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace velmora::cli
