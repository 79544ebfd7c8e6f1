#include "platform/filemanager.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace velmora::platform {

namespace {

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

QString windows_folder()
{
    wchar_t buffer[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return QStringLiteral("C:\\Windows");
    }
    return QString::fromWCharArray(buffer, static_cast<int>(length));
}

// Whether the shell took the folder. ShellExecuteW returns once Explorer has been asked; it
// does not wait for the window.
bool shell_open(const QString &folder)
{
    const HINSTANCE started = ShellExecuteW(nullptr, L"open", wide(QDir::toNativeSeparators(folder)).c_str(), nullptr,
                                            nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the type is a compatibility leftover.
    return reinterpret_cast<INT_PTR>(started) > 32;
}

class ExplorerFileManager final : public FileManager
{
public:
    void open_folder(const QString &folder, QObject *context, FolderNotShown not_shown) override
    {
        const QString absolute = QFileInfo(folder).absoluteFilePath();
        if (!shell_open(absolute)) {
            tell_not_shown(context, not_shown, absolute);
        }
    }

    void reveal(const QString &file, QObject *context, FolderNotShown not_shown) override
    {
        const QFileInfo info(file);
        const QString argument = explorer_select_argument(info.absoluteFilePath());
        if (!info.exists() || argument.isEmpty()) {
            open_folder(info.absolutePath(), context, std::move(not_shown));
            return;
        }
        // Explorer by its full path, never looked up on the search path.
        const QString explorer = windows_folder() + QStringLiteral("\\explorer.exe");
        std::wstring command_line = wide(QLatin1Char('"') + explorer + QStringLiteral("\" ") + argument);
        std::vector<wchar_t> writable(command_line.begin(), command_line.end());
        writable.push_back(L'\0');
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (CreateProcessW(wide(explorer).c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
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
