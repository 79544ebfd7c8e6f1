/*
 * Renames a file over another with rename(), which replaces the target in one step, and on failure
 * gives the C library's text for errno.
 */
#include "platform/replacefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora::platform {

bool replace_file(const QString &source, const QString &target, QString *error_text)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = QString::fromLocal8Bit(std::strerror(errno));
    }
    return false;
}

}  // namespace velmora::platform
