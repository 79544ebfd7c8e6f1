#include "engine/jobs/stagedoutputs.h"

#include "platform/removefile.h"
#include "platform/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace velmora {

namespace {

constexpr int NAME_ATTEMPTS = 8;
// Names are limited to 255 bytes (Linux, in UTF-8) or 255 UTF-16 units (Windows); the
// longest tag and ending added to a shortened name stay well inside either.
constexpr int NAME_BYTES_KEPT = 200;

QString shortened_name(QString name)
{
    while (name.toUtf8().size() > NAME_BYTES_KEPT) {
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return name;
}

QString cannot_write(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

}  // namespace

QString temporary_path(const QString &final_path, const QString &tag, const QString &ending)
{
    const QFileInfo info(final_path);
    return info.dir().filePath(QLatin1Char('.') + shortened_name(info.fileName()) + QStringLiteral(".part-") + tag
                               + ending);
}

StagedOutputs::~StagedOutputs()
{
    // A file FFmpeg has just closed may still be held for a moment by a scanner or indexer.
    for (const Output &output : _outputs) {
        if (!output.temporary.isEmpty()) {
            platform::remove_file(output.temporary);
        }
    }
    for (const QString &path : _scratch) {
        platform::remove_file(path);
    }
}

QString StagedOutputs::reserve(const QString &final_path, const QString &ending, QString *error_text)
{
    QFile file;
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const QString name =
            temporary_path(final_path, QString::number(QRandomGenerator::global()->generate(), 36), ending);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return name;
        }
        if (!QFileInfo::exists(name)) {
            break;  // not a name taken by chance: the folder itself refuses
        }
    }
    if (error_text != nullptr) {
        *error_text = cannot_write(final_path, file.errorString());
    }
    return {};
}

QString StagedOutputs::stage(const QString &final_path, QString *error_text)
{
    const QString suffix = QFileInfo(final_path).suffix();
    const QString temporary = reserve(final_path, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, error_text);
    if (!temporary.isEmpty()) {
        _outputs.push_back({temporary, final_path});
    }
    return temporary;
}

QString StagedOutputs::scratch(const QString &final_path, const QString &ending, QString *error_text)
{
    const QString path = reserve(final_path, ending, error_text);
    if (!path.isEmpty()) {
        _scratch << path;
    }
    return path;
}

bool StagedOutputs::commit(QString *error_text)
{
    for (Output &output : _outputs) {
        if (output.temporary.isEmpty()) {
            continue;
        }
        // A replaced output keeps the access rights the user gave it. Not a read-only mark,
        // which would keep the temporary file from being removed on Windows should the
        // replace fail.
        if (QFileInfo(output.final).isWritable()) {
            QFile::setPermissions(output.temporary, QFile::permissions(output.final));
        }
        QString reason;
        if (!platform::replace_file(output.temporary, output.final, &reason)) {
            if (error_text != nullptr) {
                *error_text = cannot_write(output.final, reason);
            }
            return false;
        }
        output.temporary.clear();
    }
    return true;
}

}  // namespace velmora
