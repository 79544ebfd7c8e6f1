#pragma once

#include <QByteArray>

#include <optional>

namespace velmora {

// The picture formats this program decodes. Anything else is refused before the image library
// sees it: the library picks its decoder from a file's content and would otherwise run coders
// (MVG, MSL, TEXT, SVG, ...) that read other local files. Heif covers HEIC and the other
// HEVC-coded HEIF files (phone photos); Avif the AV1-coded ones.
enum class PictureCoder { Bmp, Gif, Ico, Jpeg, Png, Tiff, Webp, Heif, Avif };

// How many leading bytes picture_coder_of needs to tell every format apart: a HEIF file names
// its kind among the brands of its first box, which may run past the first dozen bytes.
constexpr int PICTURE_SIGNATURE_BYTES = 64;

// The format a file's first bytes (up to PICTURE_SIGNATURE_BYTES of them) announce, or nothing.
std::optional<PictureCoder> picture_coder_of(const QByteArray &head);

// The image library's name of the coder ("PNG", "JPEG", "ICO", ...).
const char *coder_name(PictureCoder coder);

}  // namespace velmora
