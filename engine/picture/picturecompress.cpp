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

// The formats whose encoder takes a quality: the picture is written again at the one asked for.
bool is_lossy(PictureFormat format)
{
    return format == PictureFormat::Jpeg || format == PictureFormat::Webp || format == PictureFormat::Heic
        || format == PictureFormat::Avif;
}

int palette_colours(int quality)
{
    return std::max(2, static_cast<int>(256.0 * (static_cast<double>(quality) / 90.0)));
}

// Every frame as stored, with its own palette, offsets, delay and disposal: the cost grows
// with the number of frames and nothing is lost. Rendering the frames whole and cutting them
// down again (coalesce, layer optimisation) would leave frames without a palette, and the GIF
// writer then quantizes each one on its own, setting up a colour cache of over 100 MiB every
// time: minutes for an animation of two thousand small frames.
QByteArray animated_gif(const PictureFile &file)
{
    return encode_frames(file.frames(), PictureFormat::Gif, {std::nullopt, Effort::Optimised});
}

QByteArray compressed_bytes(const PictureFile &file, const QString &input_ext, int quality)
{
    if (input_ext == QLatin1String(".gif")) {
        return animated_gif(file);
    }
    const std::optional<PictureFormat> format = picture_format_for(input_ext);
    if (!format) {
        throw PictureError(QStringLiteral("Unsupported picture format: ") + input_ext);
    }
    if (is_lossy(*format)) {
        Magick::Image picture = file.picture();
        if (*format == PictureFormat::Jpeg && (picture.matte() || picture.classType() == MagickCore::PseudoClass)) {
            convert_to_rgb(picture);
        }
        return encode_picture(picture, *format, {quality, Effort::Optimised});
    }
    if (input_ext == QLatin1String(".png")) {
        const Magick::Image picture = file.picture();
        if (quality < PALETTE_QUALITY_LIMIT) {
            // Through Qt's writer: the image library drops the palette's alpha (no tRNS).
            return encode_png_with_qt(palette_picture(picture, palette_colours(quality)), Effort::Optimised);
        }
        return encode_picture(picture, PictureFormat::Png, {std::nullopt, Effort::Optimised});
    }
    return encode_frames(file.frames(), *format);
}

}  // namespace

JobResult compress_picture(const QString &input_path, const QString &output_path, const QString &input_ext, int quality)
{
    if (input_ext == QLatin1String(".svg")) {
        return JobResult::failed(QStringLiteral("SVG compression is not supported (Vector format)"));
    }
    if (!picture_format_for(input_ext)) {
        return JobResult::failed(QStringLiteral("Unsupported format for compression: ") + input_ext);
    }
    try {
        const PictureFile file(input_path);
        write_file_atomically(output_path, compressed_bytes(file, input_ext, quality));
        return JobResult::ok(output_path);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Image Error: ") + picture_error_text(error));
    }
}

}  // namespace velmora
