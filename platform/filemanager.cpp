#include "platform/filemanager.h"

#include <QDir>
#include <QTimer>

#include <algorithm>

namespace velmora {

void open_folder(FileManager &manager, const QString &path, QObject *context, FolderNotShown not_shown)
{
    if (!path.isEmpty()) {
        manager.open_folder(path, context, std::move(not_shown));
    }
}

void reveal_in_file_manager(FileManager &manager, const QString &path, QObject *context, FolderNotShown not_shown)
{
    if (!path.isEmpty()) {
        manager.reveal(path, context, std::move(not_shown));
    }
}

void tell_not_shown(QObject *context, const FolderNotShown &not_shown, const QString &folder)
{
    if (context == nullptr || !not_shown) {
        return;
    }
    QTimer::singleShot(0, context, [not_shown, folder] { not_shown(folder); });
}

QString explorer_select_argument(const QString &path)
{
    // A quote would end the argument early and a control character is in no Windows file
    // name: either could make Explorer read more than the one path.
    const bool breaks_out =
        std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c == QLatin1Char('"') || c.unicode() < 0x20; });
    if (path.isEmpty() || breaks_out) {
        return {};
    }
    // Explorer reads the path itself, so it must be absolute and in backslashes whatever
    // the caller wrote; QDir::toNativeSeparators would only do that on Windows.
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // cleanPath would fold the two slashes of a network path (\\server\share) into one.
    const bool network = native.startsWith(QLatin1String("//"));
    native = QDir::cleanPath(native);
    if (network && !native.startsWith(QLatin1String("//"))) {
        native.prepend(QLatin1Char('/'));
    }
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const bool absolute = native.startsWith(QLatin1String("\\\\"))
        || (native.size() >= 3 && native.at(1) == QLatin1Char(':') && native.at(2) == QLatin1Char('\\'));
    if (!absolute) {
        return {};
    }
    return QStringLiteral("/select,\"") + native + QLatin1Char('"');
}

}  // namespace velmora
