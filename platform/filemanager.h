#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace velmora {

// Says that nothing could show what the file manager was asked to: the folder the files are
// in (a revealed file's folder), for the user to go to.
using FolderNotShown = std::function<void(const QString &folder)>;

// Shows folders and files in the desktop's file manager. Called on the user-interface
// thread; both calls return at once and never wait for the file manager. When no file manager
// nor the desktop's opener could be asked, not_shown is called once, later, on the context's
// thread and only while the context exists; an opener that starts but then finds no program
// for folders goes unnoticed.
class FileManager
{
public:
    FileManager() = default;
    FileManager(const FileManager &) = delete;
    FileManager &operator=(const FileManager &) = delete;
    virtual ~FileManager() = default;

    virtual void open_folder(const QString &folder, QObject *context, FolderNotShown not_shown) = 0;
    // Opens the file's folder with the file selected.
    virtual void reveal(const QString &file, QObject *context, FolderNotShown not_shown) = 0;
};

// The window and the rows call these with the manager handed to them; an empty path (a row
// without output) asks nothing, rather than showing the current folder. Without a context
// nothing is told.
void open_folder(FileManager &manager, const QString &path, QObject *context = nullptr, FolderNotShown not_shown = {});
void reveal_in_file_manager(FileManager &manager, const QString &path, QObject *context = nullptr,
                            FolderNotShown not_shown = {});

// For the managers: calls not_shown with folder from the event loop, while context exists.
void tell_not_shown(QObject *context, const FolderNotShown &not_shown, const QString &folder);

// Explorer's argument that selects a file: /select,"C:\folder\name.ext" with backslashes.
// Empty for a path Explorer could not take in quotes (one holding a '"').
QString explorer_select_argument(const QString &path);

namespace platform {

// The system's file manager, one per OS; the window program owns it.
std::unique_ptr<FileManager> make_system_file_manager();

}  // namespace platform

}  // namespace velmora
