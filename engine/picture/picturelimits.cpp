/*
 * Tells whether a pixel size stays within the image library's width, height and area resource
 * limits. Sizes of zero or below on either side fail before the library is touched.
 */
#include "engine/picture/picturelimits.h"

#include "engine/picture/magickinit.h"

#include <Magick++.h>

namespace velmora {

bool within_picture_limits(QSize size_px)
{
    if (size_px.width() <= 0 || size_px.height() <= 0) {
        return false;
    }
    ensure_image_library();
    // Both sides fit in an int, so their product in the 64-bit MagickSizeType cannot overflow:
    // 20000 x 20000 gives 4e8, which is then compared with the area limit.
    const auto width = static_cast<MagickCore::MagickSizeType>(size_px.width());
    const auto height = static_cast<MagickCore::MagickSizeType>(size_px.height());
    return width <= Magick::ResourceLimits::width() && height <= Magick::ResourceLimits::height()
        && width * height <= Magick::ResourceLimits::area();
}

}  // namespace velmora
