#pragma once

#include "engine/jobs/jobrecords.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velmora::cli {

enum class CliCommand { Convert, Compress, Split, Join, Probe, Tags };

// One invocation of velmora-cli, as read from its arguments.
struct CliRequest
{
    CliCommand command = CliCommand::Convert;
    QStringList files;                          // as given, in order
    QString target;                             // convert: --to (empty: each file's default); join: default "mp4"
    QString output_dir;                         // --out
    std::optional<bool> overwrite;              // absent: the stored "overwrite" setting
    QVector<QPair<QString, QString>> settings;  // --set KEY=VALUE, in order
    int quality = 80;
    QString video_format = QStringLiteral("mp4");
    QString output_path;                        // join --output
    QString watermark;                          // join --watermark, trimmed
    int jobs = 0;                               // 0: one per logical processor
};

struct ParseOutcome
{
    std::optional<CliRequest> request;  // absent on a usage error or for --help
    QString error;                      // the usage error, empty for --help
};

ParseOutcome parse_cli_arguments(const QStringList &arguments);

QString usage_text();

// Fills one --set key of a file item (a relative background picture is taken from the current
// folder); false with *error for an unknown key or a bad value.
bool apply_item_setting(FileItem &item, const QString &key, const QString &value, QString *error);

}  // namespace velmora::cli
