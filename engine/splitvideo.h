#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// A video becomes a video-only file and an audio file: <name>_audio.mp3, or a PCM
// <name>_audio.wav when audio_format is "wav". On success the message is the video output
// path, "||", and the audio output path. Any file but a video (is_split_input) fails with
// not_a_video_text() before anything is written.
JobResult split_video(const QString &input_path, const QString &output_dir = {},
                      const QString &video_format = QStringLiteral("mp4"), const JobTrackerPtr &tracker = nullptr,
                      const EngineSettings &settings = {}, const QString &audio_format = QStringLiteral("mp3"));

}  // namespace velmora
