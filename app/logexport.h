#pragma once

#include <QList>
#include <QString>

namespace velmora {

// One row's part of the error log file.
struct ErrorLogEntry
{
    QString path;  // the row's input path
    QString log;  // the message of its last failed result; empty when it has none
};

enum class LineBreaks { Lf, CrLf };

// The file's line breaks: CR LF on Windows (where Notepad and friends expect them), LF
// elsewhere.
LineBreaks native_line_breaks();

// The error log text, for the rows in list order: for each row with a log, "--- FILE: ",
// its path, " ---", a line break, the log with the line that says why first (failure_log),
// a line break. Empty when no row has a log. Every line break, including those inside a log,
// is written in the given form.
QString build_error_log(const QList<ErrorLogEntry> &entries, LineBreaks breaks = native_line_breaks());

struct LogExportResult
{
    bool written = false;
    QString file_name;  // the chosen file's name without its folder, for the notices
    QString reason;  // why writing failed
};

// Writes text (UTF-8, no byte-order mark) to file_path, replacing what was there. Written
// through a temporary file, so a failure (no permission, disk full) leaves an earlier file of
// that name as it was.
LogExportResult write_error_log(const QString &file_path, const QString &text);

}  // namespace velmora
