#pragma once

#include <QByteArray>

namespace velmora {

// The SVG text that shows a PNG picture at its own size: three lines, no XML declaration,
// no line feed after the last line.
QByteArray svg_wrapper_text(int width_px, int height_px, const QByteArray &png_bytes);

}  // namespace velmora
