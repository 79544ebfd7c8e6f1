#include "platform/replacefile.h"

#include <QDir>

#include <windows.h>

namespace velmora::platform {

bool replace_file(const QString &source, const QString &target, QString *error_text)
{
    const QString from = QDir::toNativeSeparators(source);
    const QString to = QDir::toNativeSeparators(target);
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING)
        != FALSE) {
        return true;
    }
    if (error_text != nullptr) {
        wchar_t *text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            GetLastError(), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
        *error_text = length > 0 ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed()
                                 : QStringLiteral("Cannot replace the file.");
        LocalFree(text);
    }
    return false;
}

}  // namespace velmora::platform
