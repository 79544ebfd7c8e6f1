/*
 * Replaces target with source through the Windows core after converting both paths to native
 * separators; on failure it returns false and, when asked, the system's error text.
 */
#include "platform/replacefile.h"

#include "platform/windows/core/filescore.h"
#include "platform/windows/errortext.h"

#include <QDir>

namespace velmora::platform {

bool replace_file(const QString &source, const QString &target, QString *error_text)
{
    const DWORD error = wincore::replace_file(QDir::toNativeSeparators(source).toStdWString(),
                                              QDir::toNativeSeparators(target).toStdWString());
    if (error == ERROR_SUCCESS) {
        return true;
    }
    if (error_text != nullptr) {
        *error_text = system_error_text(error);
    }
    return false;
}

}  // namespace velmora::platform
