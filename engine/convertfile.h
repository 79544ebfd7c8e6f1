#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// Converts one file to target_format. Runs on a worker thread, never lets a failure escape
// and ends with exactly one JobResult. A null tracker reports nothing and cannot be
// cancelled; an empty output folder means "beside the input". The settings are the job's
// (overwrite, rename pattern, encoder choice), read from the store when it was planned.
JobResult convert_file(const QString &input_path, const QString &target_format,
                       const ConversionOptions &options = {}, const QString &output_dir = {},
                       const JobTrackerPtr &tracker = nullptr, const EngineSettings &settings = {});

}  // namespace velmora
