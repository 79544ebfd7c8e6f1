#include "platform/filemanager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace velmora::platform {

namespace {

// A file manager that does not answer within this time is taken as absent.
constexpr int FILE_MANAGER_TIMEOUT_MS = 5000;

// A request and where to say that it could not be shown.
struct Request
{
    QString target;
    QString folder;  // the folder to open when no file manager answers, and to tell about
    QPointer<QObject> context;
    FolderNotShown not_shown;
};

void open_with_desktop(const Request &request)
{
    // xdg-open (or what Qt finds in its place) is started detached, so this does not wait
    // either; false when there is nothing to start.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(request.folder))) {
        tell_not_shown(request.context, request.not_shown, request.folder);
    }
}

// org.freedesktop.FileManager1 (Nautilus, Dolphin, Nemo, Thunar...), asked without waiting;
// when no file manager answers, the folder opens with the desktop's default handler.
void ask_file_manager(const QString &method, const Request &request)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCoreApplication *application = QCoreApplication::instance();
    if (!bus.isConnected() || application == nullptr) {
        open_with_desktop(request);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList {QUrl::fromLocalFile(request.target).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, FILE_MANAGER_TIMEOUT_MS), application);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, application,
                     [request](QDBusPendingCallWatcher *finished) {
                         if (finished->isError()) {
                             open_with_desktop(request);
                         }
                         finished->deleteLater();
                     });
}

class DesktopFileManager final : public FileManager
{
public:
    void open_folder(const QString &folder, QObject *context, FolderNotShown not_shown) override
    {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        ask_file_manager(QStringLiteral("ShowFolders"), {absolute, absolute, context, std::move(not_shown)});
    }

    void reveal(const QString &file, QObject *context, FolderNotShown not_shown) override
    {
        const QFileInfo info(file);
        if (!info.exists()) {
            // Nothing to select: show the folder the file was meant to be in.
            open_folder(info.absolutePath(), context, std::move(not_shown));
            return;
        }
        ask_file_manager(QStringLiteral("ShowItems"),
                         {info.absoluteFilePath(), info.absolutePath(), context, std::move(not_shown)});
    }
};

}  // namespace

std::unique_ptr<FileManager> make_system_file_manager()
{
    return std::make_unique<DesktopFileManager>();
}

}  // namespace velmora::platform
