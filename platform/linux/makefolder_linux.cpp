/*
 * Creates a single folder, not its parents, with 0777 less the umask. On failure it returns false
 * and, when asked, the system's error text.
 */
#include "platform/makefolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace velmora::platform {

bool make_folder(const QString &path, QString *error_text)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = QString::fromLocal8Bit(std::strerror(errno));
    }
    return false;
}

}  // namespace velmora::platform
