#include "engine/jobs/regularinput.h"

#include <QFileInfo>

namespace velmora {

bool is_irregular_input(const QString &path)
{
    // QFileInfo follows links; isFile() holds for regular files only, not for FIFOs,
    // sockets or devices.
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

QString irregular_input_text()
{
    return QStringLiteral("Input file is not a regular file.");
}

}  // namespace velmora
