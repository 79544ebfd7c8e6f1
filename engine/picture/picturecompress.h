#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// compress_file's picture path: a raster picture written again smaller at the given quality;
// SVG refused. input_ext: lower case with its dot. Returns the full result.
JobResult compress_picture(const QString &input_path, const QString &output_path, const QString &input_ext,
                           int quality);

}  // namespace velmora
