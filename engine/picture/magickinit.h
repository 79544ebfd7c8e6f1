#pragma once

namespace velmora {

// Prepares the image library once per process, whichever thread asks first. Every picture
// operation calls this before touching Magick++. The library's own threading is held to one
// thread per call: parallelism comes from the worker pool, one picture per worker.
void ensure_image_library();

}  // namespace velmora
