#include "engine/picture/atomicwrite.h"
#include "engine/picture/pictureencode.h"
#include "engine/picture/pictureerror.h"
#include "engine/picture/picturefile.h"
#include "engine/picture/pictureops.h"
#include "engine/picture/picturecompress.h"
#include "engine/picture/pngencode.h"

#include <algorithm>

namespace velmora {

namespace {

// Below this quality a PNG is reduced to a palette of a proportional size.
constexpr int PALETTE_QUALITY_LIMIT = 90;

int paletteColours(int quality)
{
    return std::max(2, static_cast<int>(256.0 * (static_cast<double>(quality) / 90.0)));
}

QByteArray animatedGif(const PictureFile &file)
{
    std::vector<Magick::Image> frames = file.frames();
    if (frames.size() < 2) {
        return _encode_frames(frames, PictureFormat::Gif, {std::nullopt, Effort::Optimised});
    }
    // Whole frames first, then each frame cut down to what changed.
    std::vector<Magick::Image> shown;
    Magick::coalesceImages(&shown, frames.begin(), frames.end());
    std::vector<Magick::Image> optimised;
    Magick::optimizeImageLayers(&optimised, shown.begin(), shown.end());
    return _encode_frames(optimised, PictureFormat::Gif, {std::nullopt, Effort::Optimised});
}

QByteArray compressedBytes(const PictureFile &file, const QString &input_ext, int quality)
{
    if (input_ext == QLatin1String(".gif")) {
        return animatedGif(file);
    }
    if (input_ext == QLatin1String(".jpg") || input_ext == QLatin1String(".jpeg")
        || input_ext == QLatin1String(".webp")) {
        Magick::Image picture = file.picture();
        const PictureFormat format =
            input_ext == QLatin1String(".webp") ? PictureFormat::Webp : PictureFormat::Jpeg;
        if (format == PictureFormat::Jpeg
            && (picture.matte() || picture.classType() == MagickCore::PseudoClass)) {
            _convert_to_rgb(picture);
        }
        return _encode_picture(picture, format, {quality, Effort::Optimised});
    }
    if (input_ext == QLatin1String(".png")) {
        const Magick::Image picture = file.picture();
        if (quality < PALETTE_QUALITY_LIMIT) {
            // Through Qt's writer: the image library drops the palette's alpha (no tRNS).
            return _encode_png_with_qt(_palette_picture(picture, paletteColours(quality)), Effort::Optimised);
        }
        return _encode_picture(picture, PictureFormat::Png, {std::nullopt, Effort::Optimised});
    }
    const std::optional<PictureFormat> format = _picture_format_for(input_ext);
    if (!format) {
        throw PictureError(QStringLiteral("Unsupported picture format: ") + input_ext);
    }
    return _encode_frames(file.frames(), *format);
}

}  // namespace

JobResult _compress_picture(const QString &input_path, const QString &output_path, const QString &input_ext,
                            int quality)
{
    if (input_ext == QLatin1String(".svg")) {
        return JobResult::failed(QStringLiteral("SVG compression is not supported (Vector format)"));
    }
    if (!_picture_format_for(input_ext)) {
        return JobResult::failed(QStringLiteral("Unsupported format for compression: ") + input_ext);
    }
    try {
        const PictureFile file(input_path);
        _write_file_atomically(output_path, compressedBytes(file, input_ext, quality));
        return JobResult::ok(output_path);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Image Error: ") + _picture_error_text(error));
    }
}

}  // namespace velmora
