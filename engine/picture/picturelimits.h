#pragma once

#include <QSize>

namespace velmora {

// Whether a picture of this size may be decoded or drawn: within the image library's width,
// height and area limits, the ones the engine holds every picture and SVG render to. Callers
// check a size taken from a file's header before allocating anything for it. Any thread.
bool within_picture_limits(QSize size_px);

}  // namespace velmora
