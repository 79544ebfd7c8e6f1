#include "platform/filemanager.h"

#include <QDir>

#include <atomic>

namespace velmora {

namespace {

std::atomic<FileManager *> g_test_file_manager{nullptr};

FileManager &currentFileManager()
{
    FileManager *replacement = g_test_file_manager.load();
    return replacement != nullptr ? *replacement : platform::system_file_manager();
}

}  // namespace

void open_folder(const QString &path)
{
    if (!path.isEmpty()) {
        currentFileManager().open_folder(path);
    }
}

void reveal_in_file_manager(const QString &path)
{
    if (!path.isEmpty()) {
        currentFileManager().reveal(path);
    }
}

void set_file_manager_for_testing(FileManager *manager)
{
    g_test_file_manager.store(manager);
}

QString explorer_select_argument(const QString &path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('"'))) {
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
    return QStringLiteral("/select,\"") + native + QLatin1Char('"');
}

}  // namespace velmora
