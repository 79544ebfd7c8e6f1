#pragma once

#include <QString>

class QProcess;

namespace velmora::platform {

// Keeps a console program started from the window from flashing a console window on screen:
// on Windows the child gets STARTF_USESHOWWINDOW with a show state of 0; elsewhere nothing.
// Call before QProcess::start.
void hide_child_window(QProcess &process);

// The names of the machine's graphics controllers, lower-cased, one per line; empty when they
// cannot be read. Windows asks PowerShell for Win32_VideoController; Linux reads the PCI
// display controllers from /sys and names them by vendor. Blocks while it runs.
QString graphics_controller_names();

// A program's file name on this system: "ffmpeg.exe" on Windows, "ffmpeg" elsewhere.
QString executable_file_name(const QString &base_name);

}  // namespace velmora::platform
