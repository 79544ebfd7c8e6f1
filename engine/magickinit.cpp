/*
 * Initialises the image library once per process, whichever thread calls first, and limits it to
 * one thread.
 */
#include "engine/magickinit.h"

#include <Magick++.h>

#include <mutex>

namespace velmora {

void _ensure_image_library()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::thread(1);
    });
}

}  // namespace velmora
