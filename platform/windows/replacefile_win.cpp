#include "platform/replacefile.h"

#include "platform/windows/core/filescore.h"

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
        const QString message = QString::fromStdWString(wincore::system_message(error));
        *error_text = message.isEmpty() ? QStringLiteral("Cannot replace the file.") : message;
    }
    return false;
}

}  // namespace velmora::platform
