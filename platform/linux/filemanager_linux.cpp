#include "platform/filemanager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace velmora::platform {

namespace {

// A file manager that does not answer within this time is taken as absent.
constexpr int FILE_MANAGER_TIMEOUT_MS = 5000;

void open_with_desktop(const QString &folder)
{
    // xdg-open is started detached, so this does not wait either.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// org.freedesktop.FileManager1 (Nautilus, Dolphin, Nemo, Thunar...), asked without waiting;
// when no file manager answers, the folder opens with the desktop's default handler.
void ask_file_manager(const QString &method, const QString &target, const QString &fallback_folder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCoreApplication *application = QCoreApplication::instance();
    if (!bus.isConnected() || application == nullptr) {
        open_with_desktop(fallback_folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList {QUrl::fromLocalFile(target).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, FILE_MANAGER_TIMEOUT_MS), application);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, application,
                     [fallback_folder](QDBusPendingCallWatcher *finished) {
                         if (finished->isError()) {
                             open_with_desktop(fallback_folder);
                         }
                         finished->deleteLater();
                     });
}

class DesktopFileManager final : public FileManager
{
public:
    void open_folder(const QString &folder) override
    {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        ask_file_manager(QStringLiteral("ShowFolders"), absolute, absolute);
    }

    void reveal(const QString &file) override
    {
        const QFileInfo info(file);
        if (!info.exists()) {
            // Nothing to select: show the folder the file was meant to be in.
            open_folder(info.absolutePath());
            return;
        }
        ask_file_manager(QStringLiteral("ShowItems"), info.absoluteFilePath(), info.absolutePath());
    }
};

}  // namespace

std::unique_ptr<FileManager> make_system_file_manager()
{
    return std::make_unique<DesktopFileManager>();
}

}  // namespace velmora::platform
