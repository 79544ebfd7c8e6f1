#include "engine/picture/atomicwrite.h"

#include "engine/jobs/stagedoutputs.h"
#include "engine/picture/pictureerror.h"

#include <QDir>
#include <QFile>

namespace velmora {

void write_file_atomically(const QString &path, const QByteArray &bytes)
{
    StagedOutputs staged;
    QString reason;
    const QString partial = staged.stage(path, &reason);
    if (partial.isEmpty()) {
        throw PictureError(reason);
    }
    bool written = false;
    {
        QFile file(partial);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // A short write is retried, so a full disk is reported by its own reason.
            qint64 done = 0;
            while (done < bytes.size()) {
                const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
                if (count <= 0) {
                    break;
                }
                done += count;
            }
            written = done == bytes.size() && file.flush();
            file.close();  // before any removal: an open file cannot be removed on Windows
            written = written && file.error() == QFileDevice::NoError;
        }
        reason = QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
            + file.errorString();
    }
    if (!written || !staged.commit(&reason)) {
        throw PictureError(reason);  // the staged file goes with `staged`
    }
}

}  // namespace velmora
