#include "engine/picture/atomicwrite.h"
#include "engine/picture/pictureencode.h"
#include "engine/picture/pictureerror.h"
#include "engine/picture/picturefile.h"
#include "engine/picture/pictureops.h"
#include "engine/picture/rasterconvert.h"
#include "engine/svg/svgwrapper.h"

namespace velmora {

namespace {

const QString LIBRARY_ERROR = QStringLiteral("ImageMagick Error: ");

bool isJpegTarget(const QString &target)
{
    return target == QLatin1String("jpg") || target == QLatin1String("jpeg");
}

QSize resolutionOf(const ConversionOptions &options)
{
    const std::optional<QSize> box = _parse_resolution(*options.resolution);
    if (!box) {
        throw PictureError(QStringLiteral("Invalid resolution: ") + *options.resolution);
    }
    return *box;
}

Magick::Image openPicture(const QString &input_path, const QString &input_ext, const QString &target,
                          const ConversionOptions &options)
{
    PictureFile file(input_path);
    if (input_ext == QLatin1String(".gif") && options.gif_frame) {
        return file.shown_frame(*options.gif_frame);
    }
    // A photo that is shrunk right away need not be decoded at full size.
    if (target == QLatin1String("png") && options.resolution) {
        const QSize box = resolutionOf(options);
        file.set_decode_size_hint(box.width(), box.height());
    } else if (target == QLatin1String("ico")) {
        const int side = _parse_ico_size(options).value_or(256);
        file.set_decode_size_hint(side, side);
    }
    return file.picture();
}

QByteArray convertedBytes(Magick::Image picture, const QString &target, const ConversionOptions &options)
{
    if (isJpegTarget(target)) {
        if (picture.matte()) {
            return _encode_picture(_flattened_onto(picture, _parse_bg_color(options)), PictureFormat::Jpeg);
        }
        _convert_to_rgb(picture);
        return _encode_picture(picture, PictureFormat::Jpeg);
    }
    if (target == QLatin1String("png")) {
        if (options.resolution) {
            _shrink_to_fit(picture, resolutionOf(options));
        }
        return _encode_picture(picture, PictureFormat::Png);
    }
    if (target == QLatin1String("ico")) {
        if (const std::optional<int> side = _parse_ico_size(options)) {
            _resize_square(picture, *side);
        }
        return _encode_icon(picture);
    }
    if (target == QLatin1String("webp")) {
        return _encode_picture(picture, PictureFormat::Webp);
    }
    const QByteArray png = _encode_picture(picture, PictureFormat::Png);
    return _svg_wrapper_text(static_cast<int>(picture.columns()), static_cast<int>(picture.rows()), png);
}

}  // namespace

JobResult _convert_with_image_library(const QString &input_path, const QString &output_path,
                                      const QString &input_ext, const QString &target,
                                      const ConversionOptions &options)
{
    static const QStringList targets = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("ico"), QStringLiteral("webp"), QStringLiteral("svg")};
    try {
        const Magick::Image picture = openPicture(input_path, input_ext, target, options);
        if (!targets.contains(target)) {
            return JobResult::failed(QStringLiteral("Unsupported conversion from ") + input_ext
                                     + QStringLiteral(" to ") + target);
        }
        _write_file_atomically(output_path, convertedBytes(picture, target, options));
        return JobResult::ok(output_path);
    } catch (const std::exception &error) {
        return JobResult::failed(LIBRARY_ERROR + _picture_error_text(error));
    }
}

}  // namespace velmora
