#include "engine/picture/atomicwrite.h"

#include "engine/picture/pictureerror.h"
#include "platform/replacefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace velmora {

namespace {

constexpr int NAME_ATTEMPTS = 8;

// A new, empty file beside the target under a name no other job uses.
QString openBeside(const QString &path, QFile &file)
{
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const QString name =
            path + QStringLiteral(".part-") + QString::number(QRandomGenerator::global()->generate(), 36);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return name;
        }
        if (file.error() != QFileDevice::OpenError || !QFile::exists(name)) {
            break;
        }
    }
    throw PictureError(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                       + file.errorString());
}

}  // namespace

void _write_file_atomically(const QString &path, const QByteArray &bytes)
{
    QFile file;
    const QString partial = openBeside(path, file);
    // A short write is retried, so a full disk is reported by its own reason.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0) {
            break;
        }
        done += count;
    }
    bool written = done == bytes.size() && file.flush();
    QString reason = file.errorString();
    if (written) {
        file.close();
        written = file.error() == QFileDevice::NoError;
        reason = file.errorString();
    }
    if (written && platform::replace_file(partial, path, &reason)) {
        return;
    }
    file.close();  // an open file cannot be removed on Windows
    QFile::remove(partial);
    throw PictureError(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                       + reason);
}

}  // namespace velmora
