#pragma once

#include <QString>

namespace velmora {

// The font file FFmpeg draws a watermark with: the first of the family (lower case), "arial"
// and "segoe ui" that is installed, else the system's fallback font file.
QString watermark_font_file(const QString &family);

}  // namespace velmora
