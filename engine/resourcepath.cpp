/*
 * Joins a relative name to the running program's folder; QDir returns an absolute name unchanged.
 */
#include "engine/resourcepath.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora {

QString resource_path(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

}  // namespace velmora
