#pragma once

#include <QString>

namespace velmora {

// The folder of files shipped beside the program (an ffmpeg.exe on Windows), joined with a
// relative name. Always the program's own folder, never the working directory: a program
// started from a file manager inherits the clicked file's folder as its working directory,
// and nothing from there may be run. The icon is compiled in (":/velmora.ico").
QString resource_path(const QString &relative);

}  // namespace velmora
