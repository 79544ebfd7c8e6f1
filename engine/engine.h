#pragma once

// The engine's front door: the four entry points and the records they take and return, the
// job plan both front ends build and run, and the questions about the machine's FFmpeg that
// the window's settings page asks. Each entry point runs on a worker thread, never lets a
// failure escape and ends with exactly one JobResult.
#include "engine/compressfile.h"
#include "engine/convertfile.h"
#include "engine/enginesettings.h"
#include "engine/joinfiles.h"
#include "engine/jobs/jobplan.h"
#include "engine/jobs/jobrecords.h"
#include "engine/splitvideo.h"

#include <QString>

namespace velmora {

// The FFmpeg to run: the full path of an FFmpeg shipped in the program's own folder, or the
// plain name "ffmpeg", which is looked up on the search path when started. Evaluated anew
// at every call; only existence is tested.
QString _get_ffmpeg_bin();

// Whether the machine has a discrete graphics card: a working NVENC or AMF encoder, or a
// graphics controller named NVIDIA, Radeon, RTX or GTX. Never fails. Blocks (test encodes
// and a system query: seconds at worst), so never on the user-interface thread.
bool _has_discrete_gpu();

}  // namespace velmora
