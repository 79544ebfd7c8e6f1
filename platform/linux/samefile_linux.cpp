/*
 * Tells whether two paths name one file by comparing the device and inode numbers from stat, which
 * follows symbolic links.
 */
#include "platform/samefile.h"

#include <QFile>

#include <sys/stat.h>

namespace velmora::platform {

bool same_file(const QString &first, const QString &second)
{
    struct stat first_stat
    {
    };
    struct stat second_stat
    {
    };
    if (::stat(QFile::encodeName(first).constData(), &first_stat) != 0
        || ::stat(QFile::encodeName(second).constData(), &second_stat) != 0) {
        // A path that stat cannot reach makes the answer false, whichever of the two it is.
        return false;
    }
    return first_stat.st_dev == second_stat.st_dev && first_stat.st_ino == second_stat.st_ino;
}

}  // namespace velmora::platform
