#include "platform/drawingmemory.h"

#include <malloc.h>

#include <mutex>

namespace velmora::platform {

namespace {

// glibc's own ceiling for the threshold it raises by itself on 64-bit systems: blocks below it
// come from the heaps, which are reused, larger ones are mapped and unmapped each time.
constexpr int MAPPED_FROM_BYTES = 32 * 1024 * 1024;
// The free memory a heap keeps at its top before it gives memory back: the layers of a
// drawing of 800 x 600 pixels need about 10 MB.
constexpr int KEPT_AT_TOP_BYTES = 16 * 1024 * 1024;

}  // namespace

void keep_memory_for_drawings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Fixed values: glibc starts both low (128 KB) and raises them only as mapped blocks
        // are freed; setting them turns that adjustment off for the rest of the process.
        mallopt(M_MMAP_THRESHOLD, MAPPED_FROM_BYTES);
        mallopt(M_TRIM_THRESHOLD, KEPT_AT_TOP_BYTES);
    });
}

}  // namespace velmora::platform
