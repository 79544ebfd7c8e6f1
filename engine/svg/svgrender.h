#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

// convert_file has already checked the input, worked out the output path and applied the
// existing-output and same-format rules; this only does the drawing and returns the full
// result (the output path on success, the finished failure message otherwise).
namespace velmora {

// SVG input rendered with librsvg and written by the image library.
// target: lower case, without a dot ("png", "jpg", ...).
JobResult convert_svg(const QString &input_path, const QString &output_path, const QString &target,
                      const ConversionOptions &options);

}  // namespace velmora
