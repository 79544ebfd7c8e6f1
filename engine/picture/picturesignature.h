#pragma once

#include <QByteArray>

#include <optional>

namespace velmora {

// The picture formats this program decodes. Anything else is refused before the image library
// sees it: the library picks its decoder from a file's content and would otherwise run coders
// (MVG, MSL, TEXT, SVG, ...) that read other local files.
enum class PictureCoder { Bmp, Gif, Ico, Jpeg, Png, Tiff, Webp };

// The format a file's first bytes announce, or nothing.
std::optional<PictureCoder> picture_coder_of(const QByteArray &head);

// The image library's name of the coder ("PNG", "JPEG", "ICO", ...).
const char *coder_name(PictureCoder coder);

}  // namespace velmora
