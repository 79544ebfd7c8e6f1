#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// Converts one file to target_format. Runs on a worker thread, never lets a failure escape
// and ends with exactly one JobResult. A null tracker reports nothing and cannot be
// cancelled; an empty output folder means "beside the input".
JobResult convert_file(const QString &input_path, const QString &target_format,
                       const ConversionOptions &options = {}, const QString &output_dir = {},
                       const JobTrackerPtr &tracker = nullptr, bool overwrite = true);

}  // namespace velmora
