#include "platform/drawingmemory.h"

namespace velmora::platform {

// The Windows heap has no such setting: blocks over 512 KB are always mapped afresh.
void keep_memory_for_drawings()
{
}

}  // namespace velmora::platform
