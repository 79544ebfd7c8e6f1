#include "engine/picture.h"

// Placeholder until the image library work lands: every picture job fails cleanly.
namespace velmora {

JobResult _convert_svg(const QString &, const QString &, const QString &, const ConversionOptions &)
{
    return JobResult::failed(QStringLiteral("Error: SVG rendering is not available yet"));
}

JobResult _convert_with_image_library(const QString &, const QString &, const QString &, const QString &,
                                      const ConversionOptions &)
{
    return JobResult::failed(QStringLiteral("ImageMagick Error: not available yet"));
}

JobResult _compress_picture(const QString &, const QString &, const QString &, int)
{
    return JobResult::failed(QStringLiteral("Image Error: not available yet"));
}

}  // namespace velmora
