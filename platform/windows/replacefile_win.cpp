#include "platform/replacefile.h"

#include "platform/windowsdata.h"

#include <QDir>
#include <QThread>

#include <windows.h>

namespace velmora::platform {

namespace {

// Virus scanners, indexers and thumbnailers open a file for a moment right after it is
// written; a rename in that moment fails with one of these and works a little later.
constexpr int ATTEMPTS = 10;
constexpr unsigned long RETRY_DELAY_MS = 50;

bool is_passing(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

QString systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = length > 0 ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed()
                                       : QStringLiteral("Cannot replace the file.");
    LocalFree(text);
    return message;
}

// The extended-length form works past 260 characters; it needs an absolute path.
QString system_path(const QString &path)
{
    return extended_length_path(QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath())));
}

}  // namespace

bool replace_file(const QString &source, const QString &target, QString *error_text)
{
    const QString from = system_path(source);
    const QString to = system_path(target);
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                        MOVEFILE_REPLACE_EXISTING)
            != FALSE) {
            return true;
        }
        error = GetLastError();  // before anything else can overwrite it
        if (attempt >= ATTEMPTS || !is_passing(error)) {
            break;
        }
        QThread::msleep(RETRY_DELAY_MS);
    }
    if (error_text != nullptr) {
        *error_text = systemMessage(error);
    }
    return false;
}

}  // namespace velmora::platform
