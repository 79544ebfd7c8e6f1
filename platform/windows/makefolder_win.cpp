/*
 * Creates a folder through the Windows core after turning the path's separators into backslashes,
 * returning true on success, or false and, when asked, the system's error text.
 */
#include "platform/makefolder.h"

#include "platform/windows/core/filescore.h"
#include "platform/windows/errortext.h"

#include <QDir>

namespace velmora::platform {

bool make_folder(const QString &path, QString *error_text)
{
    const DWORD error = wincore::make_folder(QDir::toNativeSeparators(path).toStdWString());
    if (error == ERROR_SUCCESS) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = system_error_text(error);
    }
    return false;
}

}  // namespace velmora::platform
