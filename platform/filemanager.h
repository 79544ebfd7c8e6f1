#pragma once

#include <QString>

#include <memory>

namespace velmora {

// Shows folders and files in the desktop's file manager. Called on the user-interface
// thread; both calls return at once and never wait for the file manager.
class FileManager
{
public:
    FileManager() = default;
    FileManager(const FileManager &) = delete;
    FileManager &operator=(const FileManager &) = delete;
    virtual ~FileManager() = default;

    virtual void open_folder(const QString &folder) = 0;
    // Opens the file's folder with the file selected.
    virtual void reveal(const QString &file) = 0;
};

// The window and the rows call these with the manager handed to them; an empty path (a row
// without output) asks nothing, rather than showing the current folder.
void open_folder(FileManager &manager, const QString &path);
void reveal_in_file_manager(FileManager &manager, const QString &path);

// Explorer's argument that selects a file: /select,"C:\folder\name.ext" with backslashes.
// Empty for a path Explorer could not take in quotes (one holding a '"').
QString explorer_select_argument(const QString &path);

namespace platform {

// The system's file manager, one per OS; the window program owns it.
std::unique_ptr<FileManager> make_system_file_manager();

}  // namespace platform

}  // namespace velmora
