#pragma once

#include "engine/jobrecords.h"

#include <QString>

// The two ways convert_file converts without FFmpeg, and the picture path of compress_file.
// convert_file has already checked the input, worked out the output path, applied the
// existing-output rule and the same-format rule; these only do the picture work and return
// the full result (the output path on success, the finished failure message otherwise).
namespace velmora {

// SVG input rendered with QSvgRenderer and written by the image library.
// target: lower case, without a dot ("png", "jpg", ...).
JobResult _convert_svg(const QString &input_path, const QString &output_path, const QString &target,
                       const ConversionOptions &options);

// A raster picture converted by the image library. input_ext: lower case with its dot.
JobResult _convert_with_image_library(const QString &input_path, const QString &output_path,
                                      const QString &input_ext, const QString &target,
                                      const ConversionOptions &options);

// compress_file's picture path (steps 5 and 6 of compression): a raster picture written again
// smaller at the given quality; SVG refused. input_ext: lower case with its dot.
JobResult _compress_picture(const QString &input_path, const QString &output_path,
                            const QString &input_ext, int quality);

}  // namespace velmora
