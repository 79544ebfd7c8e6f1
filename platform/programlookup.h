#pragma once

#include <QString>
#include <QStringList>

// Finding the program to start, always as a full path: a child is started by its path and an
// argument vector, never through a shell, and never from the working directory (a program
// started from a file manager inherits the clicked file's folder as its working directory).
namespace velmora::platform {

// The full path program resolves to, or empty when there is none. A name holding a folder
// part is taken as it is (made absolute); a plain name is looked for in the absolute folders
// of PATH, then in fallback_folders, so a relative or empty entry can never pick up a program
// from the working directory. Only an executable regular file counts; on Windows only an .exe
// ("ffmpeg" finds ffmpeg.exe, never ffmpeg.bat or ffmpeg.cmd, which would run through cmd.exe).
QString find_program(const QString &program, const QStringList &fallback_folders = {});

// The same with the search path given as a PATH text rather than read from the environment.
QString find_program_on(const QString &program, const QString &search_path, const QStringList &fallback_folders = {});

// A program's file name on this system, as it lies beside the executable or on the search
// path: "ffmpeg.exe" on Windows, "ffmpeg" elsewhere.
QString executable_file_name(const QString &base_name);

}  // namespace velmora::platform
