#pragma once

#include "engine/jobrecords.h"

#include <QString>
#include <QStringList>

// The four entry points of the conversion engine. Each runs on a worker thread, never lets a
// failure escape and ends with exactly one JobResult. A null tracker reports nothing and
// cannot be cancelled; an empty output folder means "beside each input".
namespace velmora {

JobResult convert_file(const QString &input_path, const QString &target_format,
                       const ConversionOptions &options = {}, const QString &output_dir = {},
                       const JobTrackerPtr &tracker = nullptr, bool overwrite = true);

JobResult compress_file(const QString &input_path, int quality, const QString &output_dir = {},
                        const JobTrackerPtr &tracker = nullptr, bool overwrite = true,
                        const ConversionOptions &options = {});

// On success the message is the video output path, "||", and the audio output path.
JobResult split_video(const QString &input_path, const QString &output_dir = {},
                      const QString &video_format = QStringLiteral("mp4"),
                      const JobTrackerPtr &tracker = nullptr, bool overwrite = true);

// Without a watermark the success message is the output path; with one it is empty.
JobResult join_files(const QStringList &input_paths, const QString &output_path,
                     const JobTrackerPtr &tracker = nullptr, const QString &watermark_text = {});

}  // namespace velmora
