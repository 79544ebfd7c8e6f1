#include "engine/picture/magickinit.h"

#include <Magick++.h>

#include <mutex>

namespace velmora {

void ensure_image_library()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::thread(1);
        // Load the coder modules now, once, rather than on first use in several workers.
        for (const char *coder : {"BMP", "GIF", "ICO", "JPEG", "PNG", "TIFF", "WEBP", "HEIC", "AVIF"}) {
            MagickCore::ExceptionInfo *exception = MagickCore::AcquireExceptionInfo();
            MagickCore::GetMagickInfo(coder, exception);
            MagickCore::DestroyExceptionInfo(exception);
        }
    });
}

}  // namespace velmora
