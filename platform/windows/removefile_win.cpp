/*
 * Deletes a file through the Windows core, counting an already missing file or folder as success,
 * so deleting twice or deleting a file that was never written does not fail.
 */
#include "platform/removefile.h"

#include "platform/windows/core/filescore.h"
#include "platform/windows/errortext.h"

#include <QDir>

namespace velmora::platform {

bool remove_file(const QString &path, QString *error_text)
{
    const DWORD error = wincore::remove_file(QDir::toNativeSeparators(path).toStdWString());
    if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = system_error_text(error);
    }
    return false;
}

}  // namespace velmora::platform
