#pragma once

// The engine's front door: the four entry points and the records they take and return.
// Each entry point runs on a worker thread, never lets a failure escape and ends with exactly
// one JobResult.
#include "engine/compressfile.h"
#include "engine/convertfile.h"
#include "engine/joinfiles.h"
#include "engine/jobs/jobrecords.h"
#include "engine/splitvideo.h"
