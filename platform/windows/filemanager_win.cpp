/*
 * Opens folders and reveals files through the Windows shell and Explorer. open_folder hands an
 * absolute, native path to the shell; reveal starts Explorer with a select argument and falls back
 * to opening the containing folder when the file is missing, no argument could be built, or
 * Explorer fails to start. Failures reach the caller only through tell_not_shown.
 */
#include "platform/filemanager.h"

#include "platform/windows/core/shellcore.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::platform {

namespace {

QString windows_folder()
{
    const QString folder = QString::fromStdWString(wincore::windows_folder());
    // An empty answer from the system falls back to the usual install folder.
    return folder.isEmpty() ? QStringLiteral("C:\\Windows") : folder;
}

class ExplorerFileManager final : public FileManager
{
public:
    void open_folder(const QString &folder, QObject *context, FolderNotShown not_shown) override
    {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        if (wincore::shell_open(QDir::toNativeSeparators(absolute).toStdWString()) != ERROR_SUCCESS) {
            tell_not_shown(context, not_shown, absolute);
        }
    }

    void reveal(const QString &file, QObject *context, FolderNotShown not_shown) override
    {
        const QFileInfo info(file);
        const QString argument = explorer_select_argument(info.absoluteFilePath());
        // A file that cannot be selected is shown by opening its folder instead.
        if (!info.exists() || argument.isEmpty()) {
            open_folder(info.absolutePath(), context, std::move(not_shown));
            return;
        }
        // Explorer by its full path, never looked up on the search path.
        const QString explorer = windows_folder() + QStringLiteral("\\explorer.exe");
        if (wincore::start_program(explorer.toStdWString(), argument.toStdWString()) != ERROR_SUCCESS) {
            open_folder(info.absolutePath(), context, std::move(not_shown));
        }
    }
};

}  // namespace

std::unique_ptr<FileManager> make_system_file_manager()
{
    return std::make_unique<ExplorerFileManager>();
}

}  // namespace velmora::platform
