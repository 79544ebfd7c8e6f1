#pragma once

#include <QImage>

namespace velmora {

// The picture as an indexed one of at most `colours` palette entries (2 to 256), chosen by
// libimagequant, the quantizer behind pngquant; each entry carries its own alpha, so
// transparency is kept. A picture with no more colours than that keeps every pixel exactly.
// No dithering: on screenshots and drawings it costs size and adds grain to flat areas.
// rgba: Format_RGBA8888. Runs on the calling thread only, with no shared state: safe on
// several workers at once. Throws PictureError.
QImage quantize_to_palette(const QImage &rgba, int colours);

}  // namespace velmora
