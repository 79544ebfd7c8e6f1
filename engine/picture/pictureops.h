#pragma once

#include "engine/picture/pictureoptions.h"

#include <Magick++.h>

#include <QImage>
#include <QSize>

// Mode changes and resizing of one picture; each throws on failure.
namespace velmora {

// The picture over a solid background, alpha used as the mask: an opaque RGB picture.
Magick::Image flattened_onto(Magick::Image picture, RgbColor background);

// The picture as plain RGB: alpha dropped (not blended) and any palette expanded.
void convert_to_rgb(Magick::Image &picture);

// Shrinks the picture to fit within the box, keeping its proportions (Lanczos); a picture
// that already fits keeps its size.
void shrink_to_fit(Magick::Image &picture, QSize box);

// Resizes the picture to side x side pixels, proportions not kept (Lanczos).
void resize_square(Magick::Image &picture, int side_px);

// The picture reduced to an adaptive palette of at most `colours` entries, transparency kept:
// each palette entry carries its own alpha. No dithering (see quantize_to_palette).
QImage palette_picture(Magick::Image picture, int colours);

}  // namespace velmora
