/*
 * Converts one raster picture file with the image library, and tells which pictures the FFmpeg GIF
 * path cannot take. convert_with_image_library opens the file through open_picture, which may pick
 * one GIF frame or give the decoder a size hint. converted_bytes then maps the target extension to
 * its colour, size and encoder steps, and the bytes are written atomically. Any exception becomes
 * a failed JobResult with the library prefix. gif_by_image_library reads the file's head to spot
 * HEIF, AVIF and arithmetic-coded JPEGs.
 */
#include "engine/picture/atomicwrite.h"
#include "engine/picture/pictureencode.h"
#include "engine/picture/pictureerror.h"
#include "engine/picture/picturefile.h"
#include "engine/picture/pictureops.h"
#include "engine/picture/rasterconvert.h"
#include "engine/picture/picturesignature.h"
#include "engine/svg/svgwrapper.h"

#include <QFile>
#include <QtEndian>

namespace velmora {

namespace {

// Prefix of every failure message from convert_with_image_library's catch.
const QString LIBRARY_ERROR = QStringLiteral("ImageMagick Error: ");

// Far more than the segments before a JPEG's frame header take in any camera's file.
constexpr qint64 HEAD_BYTES = 256 * 1024;

// Whether a JPEG's frame is arithmetic-coded: its frame header (SOF9 to SOF15) or a table for
// arithmetic coding (DAC) comes before the scan. False when the head ends first.
bool is_arithmetic_jpeg(const QByteArray &head)
{
    // Walks the marker segments from just after SOI at offset 2. Each step needs a marker and a
    // two-byte length, hence at + 4.
    for (int at = 2; at + 4 <= head.size();) {
        // A byte other than 0xff where a marker should be means the walk cannot follow the
        // segments, so the picture counts as not arithmetic.
        if (static_cast<uchar>(head.at(at)) != 0xff) {
            return false;
        }
        const auto marker = static_cast<uchar>(head.at(at + 1));
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        // SOF9 to SOF11 and SOF13 to SOF15, and DAC (0xcc) between them.
        if (marker >= 0xc9 && marker <= 0xcf) {
            // For example, SOF10 (0xca), progressive arithmetic coding.
            return true;
        }
        // A Huffman frame header (SOF0 to SOF3 or SOF5 to SOF7) or the start of scan (0xda)
        // reached first means not arithmetic. Other markers, 0xc4 and 0xc8 among them, are
        // skipped.
        if ((marker >= 0xc0 && marker <= 0xc3) || (marker >= 0xc5 && marker <= 0xc7) || marker == 0xda) {
            return false;
        }
        // The length counts its own two bytes but not the marker: an APP0 with length 16 at offset
        // 2 moves at to 2 + 2 + 16 = 20.
        at += 2 + qFromBigEndian<quint16>(head.constData() + at + 2);
    }
    return false;
}

bool is_jpeg_target(const QString &target)
{
    // Both spellings take the same JPEG path.
    return target == QLatin1String("jpg") || target == QLatin1String("jpeg");
}

QSize resolution_of(const ConversionOptions &options)
{
    // Called only when options.resolution is set. An unparsable text throws, and
    // convert_with_image_library turns that into a failure.
    const std::optional<QSize> box = parse_resolution(*options.resolution);
    if (!box) {
        throw PictureError(QStringLiteral("Invalid resolution: ") + *options.resolution);
    }
    return *box;
}

Magick::Image open_picture(const QString &input_path, const QString &input_ext, const QString &target,
                           const ConversionOptions &options)
{
    PictureFile file(input_path);
    // A chosen GIF frame returns before any size hint is set.
    if (input_ext == QLatin1String(".gif") && options.gif_frame) {
        return file.shown_frame(*options.gif_frame);
    }
    // A photo that is shrunk right away need not be decoded at full size.
    if (target == QLatin1String("png") && options.resolution) {
        // The hint passes the target box to the decoder; shrink_to_fit in converted_bytes still
        // does the exact fit.
        const QSize box = resolution_of(options);
        file.set_decode_size_hint(box.width(), box.height());
    } else if (target == QLatin1String("ico")) {
        // Without an icon size the hint uses a 256 x 256 side.
        const int side = parse_ico_size(options).value_or(256);
        file.set_decode_size_hint(side, side);
    }
    return file.picture();
}

QByteArray converted_bytes(Magick::Image picture, const QString &target, const ConversionOptions &options)
{
    if (is_jpeg_target(target)) {
        // A picture with alpha is blended over the parsed background, white by default. A picture
        // without alpha only loses its palette or non-RGB space.
        if (picture.matte()) {
            return encode_picture(flattened_onto(picture, parse_bg_color(options)), PictureFormat::Jpeg);
        }
        convert_to_rgb(picture);
        return encode_picture(picture, PictureFormat::Jpeg);
    }
    if (target == QLatin1String("png")) {
        if (options.resolution) {
            shrink_to_fit(picture, resolution_of(options));
        }
        return encode_picture(picture, PictureFormat::Png);
    }
    if (target == QLatin1String("ico")) {
        if (const std::optional<int> side = parse_ico_size(options)) {
            resize_square(picture, *side);
        }
        return encode_icon(picture);
    }
    if (target == QLatin1String("webp")) {
        return encode_picture(picture, PictureFormat::Webp);
    }
    if (target == QLatin1String("gif")) {
        return encode_picture(picture, PictureFormat::Gif);
    }
    // Only "svg" reaches this point, because every other target is refused earlier: the picture is
    // embedded as PNG in an SVG wrapper of the same pixel size.
    const QByteArray png = encode_picture(picture, PictureFormat::Png);
    return svg_wrapper_text(static_cast<int>(picture.columns()), static_cast<int>(picture.rows()), png);
}

}  // namespace

JobResult convert_with_image_library(const QString &input_path, const QString &output_path, const QString &input_ext,
                                     const QString &target, const ConversionOptions &options)
{
    // The input is opened and decoded before this list is checked, so a file that cannot be
    // decoded reports its decode error whatever the target.
    static const QStringList targets = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("ico"), QStringLiteral("webp"), QStringLiteral("svg"),
                                        QStringLiteral("gif")};
    try {
        const Magick::Image picture = open_picture(input_path, input_ext, target, options);
        if (!targets.contains(target)) {
            return JobResult::failed(QStringLiteral("Unsupported conversion from ") + input_ext + QStringLiteral(" to ")
                                     + target);
        }
        // converted_bytes finishes before anything is written, so an encoding exception writes
        // nothing to output_path.
        write_file_atomically(output_path, converted_bytes(picture, target, options));
        return JobResult::ok(output_path);
    } catch (const std::exception &error) {
        return JobResult::failed(LIBRARY_ERROR + picture_error_text(error));
    }
}

bool gif_by_image_library(const QString &input_path)
{
    QFile file(input_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Reads HEAD_BYTES for the JPEG segment walk, while only the first PICTURE_SIGNATURE_BYTES
    // decide the format.
    const QByteArray head = file.read(HEAD_BYTES);
    const std::optional<PictureCoder> coder = picture_coder_of(head.left(PICTURE_SIGNATURE_BYTES));
    if (coder == PictureCoder::Heif || coder == PictureCoder::Avif) {
        return true;
    }
    // Only a JPEG head can be arithmetic-coded. A frame header that lies past HEAD_BYTES gives
    // false.
    return coder == PictureCoder::Jpeg && is_arithmetic_jpeg(head);
}

}  // namespace velmora
