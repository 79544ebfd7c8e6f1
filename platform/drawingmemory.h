#pragma once

// How the process hands memory back to the system while SVG drawings are rendered.
namespace velmora::platform {

// Keeps freed blocks of up to tens of megabytes in the process for the next allocation
// instead of returning them to the system at once. librsvg allocates and frees a canvas-sized
// surface for every group with a filter, mask, clip path or opacity; returned at once, each one
// comes back as fresh pages that fault and are zeroed again, more than half the time of a
// drawing with effects. At most 16 MB of free memory stay at the top of each heap (glibc keeps
// one heap for a few threads); the setting holds for the whole process from the first call.
// Idempotent; any thread.
void keep_memory_for_drawings();

}  // namespace velmora::platform
