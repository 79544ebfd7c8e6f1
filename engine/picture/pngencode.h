#pragma once

#include "engine/picture/pictureencode.h"

#include <Magick++.h>

#include <QByteArray>
#include <QImage>

namespace velmora {

// PNG bytes of a picture. 8-bit RGB and RGBA pictures, the large ones of a batch (photos),
// go through Qt's writer: the image library serialises PNG encoding across the threads of a
// process, Qt's libpng use does not. Palette, grey and 16-bit pictures keep the image
// library's writer, which keeps those layouts.
QByteArray encode_png(const Magick::Image &picture, Effort effort);

// The picture's pixels (8 bits a channel), colour profile and resolution as a QImage.
QImage to_qimage(const Magick::Image &picture);

// A PNG through Qt's writer; an indexed picture keeps its palette, alpha in tRNS.
QByteArray encode_png_with_qt(const QImage &picture, Effort effort);

}  // namespace velmora
