#pragma once

#include "engine/engine.h"  // _has_discrete_gpu
#include "engine/enginesettings.h"

#include <QString>

namespace velmora {

// The hardware H.264 encoder family that really works here: "nvenc", "amf", "qsv", or empty.
// A family counts only when FFmpeg lists it and a one-frame test encode with its encoder
// succeeds, tried in that order of preference: stock FFmpeg builds list every family
// whatever the hardware. The answer is kept for the life of the process (per FFmpeg
// executable); a run in which FFmpeg could not be started is not kept. Never fails.
QString detect_gpu();

// Forgets the kept answers (tests, or after the user installed another FFmpeg).
void forget_detected_gpu();

// The video encoder for H.264 output: "libx264" unless GPU acceleration is on; then the
// preferred encoder as stored, or for "Auto" the detected family's encoder.
QString choose_video_encoder(const EngineSettings &settings);

}  // namespace velmora
