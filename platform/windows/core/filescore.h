#pragma once

#include <string>

#include <windows.h>

// The file calls of the Windows layer, without Qt: wide paths in, Win32 error codes out. Every
// path is used in its extended-length form, so none of them stops at 260 characters (nor a
// folder at 248), whatever its length.
namespace velmora::platform::wincore {

// The extended-length form ("\\?\C:\...", "\\?\UNC\server\share\...") of path: made absolute
// against the current folder, "/" turned into "\", "." and ".." resolved and trailing dots and
// blanks of a name dropped, as the system reads a plain path. A path already in that form, or
// a device path ("\\.\"), is kept as it is.
std::wstring system_path(const std::wstring &path);

// True when both paths exist and name one file or folder: the same volume serial number and
// file id, however the paths are spelled (case, short 8.3 names, a mapped drive and its UNC
// path, links).
bool same_file(const std::wstring &first, const std::wstring &second);

// Renames source to target in one step, replacing a file at target. Retried for about half a
// second while another program holds either file for a moment (a virus scanner, an indexer).
// ERROR_SUCCESS or the system's error code.
DWORD replace_file(const std::wstring &source, const std::wstring &target);

// Deletes a file, retried like replace_file while another program holds it. ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it is not there, or the error code.
DWORD remove_file(const std::wstring &path);

// Makes one folder whose parent exists. ERROR_SUCCESS, ERROR_ALREADY_EXISTS (a folder or a
// file of that name is there), or the error code.
DWORD make_folder(const std::wstring &path);

}  // namespace velmora::platform::wincore
