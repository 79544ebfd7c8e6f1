#pragma once

namespace velmora::platform {

// Lowers the calling thread's scheduling priority a little (nice +5 on Linux; below normal on
// Windows). The window's workers call it once, so that the conversions they run give way to
// the user-interface thread when the processors are busy: on Linux the FFmpeg children a
// thread starts inherit its priority. velmora-cli, which has no window, does not call it.
void lower_current_thread_priority();

}  // namespace velmora::platform
