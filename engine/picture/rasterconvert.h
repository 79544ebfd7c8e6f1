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

// Whether the GIF of this picture, which FFmpeg writes for most pictures, must come from the
// image library because FFmpeg cannot decode it: HEIF and AVIF photos, arithmetic-coded JPEGs.
// Decided by the file's first bytes; a file that cannot be read gives false.
bool gif_by_image_library(const QString &input_path);

}  // namespace velmora
