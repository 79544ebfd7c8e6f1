#pragma once

#include "engine/jobs/jobrecords.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace velmora::cli {

enum class CliCommand { Convert, Compress, Split, Join, Probe, Tags, Presets };

enum class ResultFormat { Lines, Json };

// One invocation of velmora-cli, as read from its arguments.
struct CliRequest
{
    CliCommand command = CliCommand::Convert;
    QStringList files;  // as given, in order
    QString target;  // convert: --to (empty: each file's default); join: default "mp4"
    QString output_dir;  // --out
    std::optional<bool> overwrite;  // absent: the stored "overwrite" setting
    QVector<QPair<QString, QString>> settings;  // --set KEY=VALUE, in order
    int quality = 80;
    QString video_format = QStringLiteral("mp4");
    QString output_path;  // join --output
    QString watermark;  // join --watermark, trimmed
    int jobs = 0;  // 0: one per logical processor
    QString preset;  // --preset NAME: its target and options for every file, before any --set
    ResultFormat format = ResultFormat::Lines;  // --json: one JSON object per finished file
};

struct ParseOutcome
{
    std::optional<CliRequest> request;  // absent on a usage error or for --help
    QString error;  // the usage error, empty for --help
};

// `read_file` gives the bytes of a --files-from list ("-": standard input) or an error text; the
// listed paths come after those on the command line.
using FileListReader = std::function<std::optional<QByteArray>(const QString &source, QString *error)>;
ParseOutcome parse_cli_arguments(const QStringList &arguments, const FileListReader &read_file = {});

// The paths of a --files-from list: one per line (a trailing carriage return is dropped), or
// separated by NUL bytes with -0; empty entries are skipped. UTF-8.
QStringList paths_from_list(const QByteArray &bytes, bool null_separated);

QString usage_text();

// Fills one --set key of a file item (a relative background picture is taken from the current
// folder); false with *error for an unknown key or a bad value.
bool apply_item_setting(FileItem &item, const QString &key, const QString &value, QString *error);

}  // namespace velmora::cli
