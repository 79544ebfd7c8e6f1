#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Writes the whole file under a temporary name beside it (see StagedOutputs) and moves it into
// place, so a failed write (full disk, read-only folder) leaves neither a partial file nor a
// damaged old one. Throws PictureError with the system's reason.
void write_file_atomically(const QString &path, const QByteArray &bytes);

}  // namespace velmora
