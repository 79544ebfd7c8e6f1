/*
 * Builds the error log text from each row's failed-result message and writes it to a chosen file
 * through QSaveFile, reporting the file name and, on failure, the reason.
 */
#include "app/logexport.h"

#include "engine/av/failurecause.h"

#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

LineBreaks native_line_breaks()
{
#ifdef Q_OS_WIN
    return LineBreaks::CrLf;
#else
    return LineBreaks::Lf;
#endif
}

QString build_error_log(const QList<ErrorLogEntry> &entries, LineBreaks breaks)
{
    QString text;
    for (const ErrorLogEntry &entry : entries) {
        // A row without a log adds nothing, not even its header line.
        if (entry.log.isEmpty()) {
            continue;
        }
        // FFmpeg's whole output, with the line that says why the job failed first.
        text += QStringLiteral("--- FILE: ") + entry.path + QStringLiteral(" ---\n") + failure_log(entry.log)
            + QLatin1Char('\n');
    }
    // FFmpeg's messages may bring their own CR LF; one form throughout the file.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Converted only after every CR LF has become LF, so a CR LF inside a log does not end up as
    // CR CR LF.
    if (breaks == LineBreaks::CrLf) {
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return text;
}

LogExportResult write_error_log(const QString &file_path, const QString &text)
{
    LogExportResult result;
    result.file_name = QFileInfo(file_path).fileName();
    QSaveFile file(file_path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.reason = file.errorString();
        return result;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        result.reason = file.errorString();
        // A short write is abandoned rather than committed, so an earlier file of that name stays
        // whole.
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.reason = file.errorString();
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace velmora
