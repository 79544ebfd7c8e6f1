/*
 * Deletes one file with unlink. A path that is already gone counts as success. Other failures
 * return false and, when asked, the system's error text.
 */
#include "platform/removefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace velmora::platform {

bool remove_file(const QString &path, QString *error_text)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = QString::fromLocal8Bit(std::strerror(errno));
    }
    return false;
}

}  // namespace velmora::platform
