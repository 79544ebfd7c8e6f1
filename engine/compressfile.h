#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// Re-encodes one file in its own format at quality 10-100. Same contract as convert_file.
JobResult compress_file(const QString &input_path, int quality, const QString &output_dir = {},
                        const JobTrackerPtr &tracker = nullptr, const EngineSettings &settings = {},
                        const ConversionOptions &options = {});

}  // namespace velmora
