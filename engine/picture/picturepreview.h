#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace velmora {

// A picture in a format that Qt's image readers do not decode (HEIF, AVIF), decoded by the
// image library from the file's bytes and shrunk to fit box (never enlarged; an invalid or
// empty box keeps the natural size), shown as a viewer shows it. Null when the bytes are no
// such picture, do not decode, or exceed the picture limits. Any thread.
QImage library_preview(const QByteArray &bytes, QSize box);

}  // namespace velmora
