#pragma once

#include <QStringList>

// The fonts SVG drawings are written with, beside those installed.
namespace velmora::platform {

// Makes font files usable by the text of SVG drawings that the calling thread renders from
// now on, and every thread that calls this later (with these or other files); they stay for
// the rest of the process. Files already added cost nothing; a file that is no font is left
// out. Any thread. On Linux the drawings get a fontconfig configuration of their own, so the
// one the window's widgets use never changes under them; on Windows the files become private
// fonts of the process.
void use_fonts_in_drawings(const QStringList &font_files);

}  // namespace velmora::platform
