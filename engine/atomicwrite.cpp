/*
 * Writes the bytes through QSaveFile, which replaces the target only on commit, so a failed write
 * leaves no half-written file. Each failure throws PictureError naming the path with native
 * separators.
 */
#include "engine/atomicwrite.h"

#include "engine/pictureerror.h"

#include <QDir>
#include <QSaveFile>

namespace velmora {

void _write_file_atomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PictureError(QStringLiteral("Cannot write ") + shown + QStringLiteral(": ") + file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelWriting, so the message keeps the write's own error.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw PictureError(QStringLiteral("Cannot write ") + shown + QStringLiteral(": ") + reason);
    }
    if (!file.commit()) {
        throw PictureError(QStringLiteral("Cannot write ") + shown + QStringLiteral(": ") + file.errorString());
    }
}

}  // namespace velmora
