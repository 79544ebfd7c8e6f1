#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

// convert_file has already checked the input, worked out the output path and applied the
// existing-output and same-format rules; this only does the picture work and returns the
// full result (the output path on success, the finished failure message otherwise).
namespace velmora {

// A raster picture converted by the image library. input_ext: lower case with its dot.
JobResult convert_with_image_library(const QString &input_path, const QString &output_path, const QString &input_ext,
                                     const QString &target, const ConversionOptions &options);

}  // namespace velmora
