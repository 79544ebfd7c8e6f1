#pragma once

#include <string>

#include <windows.h>

// Explorer and the shell's opener, without Qt.
namespace velmora::platform::wincore {

// The Windows folder, where Explorer is, or empty.
std::wstring windows_folder();

// Asks the shell to open a folder (or a file) with the program registered for it. Returns
// once the shell has taken it, not when a window shows. ERROR_SUCCESS, or the reason:
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND for a folder that is not there,
// ERROR_NO_ASSOCIATION when nothing opens it. The system shows no message box of its own:
// the caller tells the user. COM must be set up on the calling thread (Qt's interface thread
// has it).
DWORD shell_open(const std::wstring &path);

// Starts program (a full path, never looked up on the search path) with a command line whose
// first word is the program in quotes, and lets it run on its own. ERROR_SUCCESS or the error
// code.
DWORD start_program(const std::wstring &program, const std::wstring &arguments);

}  // namespace velmora::platform::wincore
