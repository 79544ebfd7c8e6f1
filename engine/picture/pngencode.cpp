/*
 * Turns a Magick::Image into PNG bytes through one of two writers, and converts library pictures
 * into QImages. encode_png checks for 8-bit direct-class RGB: those pictures go through to_qimage
 * and Qt's writer, and all others go through the image library's own PNG coder with time chunks
 * left out. to_qimage carries the pixel rows, ICC profile and resolution across. Encoding failures
 * throw PictureError.
 */
#include "engine/picture/pngencode.h"

#include "engine/picture/pictureerror.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <cmath>

namespace velmora {

namespace {

// Converts resolutions given per inch into the dots per metre that QImage stores.
constexpr double CENTIMETRES_PER_INCH = 2.54;

bool is_true_colour8(const Magick::Image &picture)
{
    // The picture needs a depth of at most 8, DirectClass (no palette) and an RGB colour space.
    // 16-bit, indexed, grey or CMYK pictures fail this check and keep the library's writer.
    const MagickCore::ColorspaceType space = picture.colorSpace();
    return picture.depth() <= 8 && picture.classType() == MagickCore::DirectClass
        && (space == MagickCore::sRGBColorspace || space == MagickCore::RGBColorspace);
}

QByteArray with_image_library(Magick::Image picture, Effort effort)
{
    // Forces PNG output whatever format the picture was read from.
    picture.magick("PNG");
    // 75: zlib level 7 with adaptive filtering, the library's default; 95: level 9.
    picture.quality(effort == Effort::Optimised ? 95 : 75);
    // No time stamps: the same picture gives the same file, and the PNG encoder's time
    // conversion (gmtime) is not safe to run on several threads at once.
    picture.defineValue("png", "exclude-chunk", "tIME,date");
    Magick::Blob blob;
    // A Magick::Warning does not fail the encode; only an empty blob counts as failure.
    try {
        picture.write(&blob);
    } catch (const Magick::Warning &) {
    }
    if (blob.length() == 0) {
        throw PictureError(QStringLiteral("The encoder produced no data."));
    }
    return QByteArray(static_cast<const char *>(blob.data()), static_cast<int>(blob.length()));
}

}  // namespace

QImage to_qimage(const Magick::Image &picture)
{
    // matte() picks both the QImage format (RGBA8888 or RGB888) and the channel map ("RGBA" or
    // "RGB"), so the bytes written match the QImage layout.
    const bool alpha = picture.matte();
    const int width = static_cast<int>(picture.columns());
    const int height = static_cast<int>(picture.rows());
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) {
        throw PictureError(QStringLiteral("Not enough memory for %1x%2 pixels.").arg(width).arg(height));
    }
    Magick::Image source = picture;
    // Rows are written one at a time because an RGB888 scan line is padded to a multiple of 4
    // bytes: width 5 takes 15 bytes plus 1 pad.
    for (int y = 0; y < height; ++y) {
        source.write(0, y, static_cast<size_t>(width), 1, alpha ? "RGBA" : "RGB", MagickCore::CharPixel,
                     image.scanLine(y));
    }
    // An embedded ICC profile becomes the QImage's colour space. A profile that Qt cannot parse is
    // left out.
    const Magick::Blob icc = source.iccColorProfile();
    if (icc.length() > 0) {
        const QColorSpace space = QColorSpace::fromIccProfile(
            QByteArray(static_cast<const char *>(icc.data()), static_cast<int>(icc.length())));
        if (space.isValid()) {
            image.setColorSpace(space);
        }
    }
    // Inch or centimetre resolutions become dots per metre: 72 per inch gives 72 x 100 / 2.54,
    // about 2835. Undefined units keep Qt's default.
    double per_metre = 0.0;
    if (source.resolutionUnits() == MagickCore::PixelsPerInchResolution) {
        per_metre = 100.0 / CENTIMETRES_PER_INCH;
    } else if (source.resolutionUnits() == MagickCore::PixelsPerCentimeterResolution) {
        per_metre = 100.0;
    }
    if (per_metre > 0.0 && source.xResolution() > 0.0 && source.yResolution() > 0.0) {
        image.setDotsPerMeterX(static_cast<int>(std::lround(source.xResolution() * per_metre)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(source.yResolution() * per_metre)));
    }
    return image;
}

QByteArray encode_png(const Magick::Image &picture, Effort effort)
{
    // For example, an 8-bit RGBA photo goes to Qt's writer and a palette picture to the library's.
    return is_true_colour8(picture) ? encode_png_with_qt(to_qimage(picture), effort)
                                    : with_image_library(picture, effort);
}

QByteArray encode_png_with_qt(const QImage &picture, Effort effort)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which is returned once the writer has finished.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt maps quality 0 to zlib level 9; -1 keeps zlib's default level.
    writer.setQuality(effort == Effort::Optimised ? 0 : -1);
    if (!writer.write(picture)) {
        throw PictureError(QStringLiteral("Cannot encode PNG: ") + writer.errorString());
    }
    return bytes;
}

}  // namespace velmora
