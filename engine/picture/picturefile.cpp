#include "engine/picture/picturefile.h"

#include "engine/picture/magickinit.h"
#include "engine/picture/pictureerror.h"

#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <utility>

namespace velmora {

namespace {

constexpr double CENTIMETRES_PER_METRE = 100.0;

// The PNG decoder drops the reason when a picture is over the library's size limits, so the
// size its header declares is checked here to give the user the real reason.
void check_declared_png_size(const QByteArray &bytes)
{
    if (bytes.size() < 24 || bytes.mid(12, 4) != "IHDR") {
        return;
    }
    const MagickCore::MagickSizeType width = qFromBigEndian<quint32>(bytes.constData() + 16);
    const MagickCore::MagickSizeType height = qFromBigEndian<quint32>(bytes.constData() + 20);
    if (width > Magick::ResourceLimits::width() || height > Magick::ResourceLimits::height()
        || width * height > Magick::ResourceLimits::area()) {
        throw PictureError(QStringLiteral("The picture is too large (%1x%2 pixels).").arg(width).arg(height));
    }
}

// Cameras and phones store a portrait photo lying on its side and note in its EXIF (or TIFF)
// orientation how to show it. The pixels are turned here, once, so every target and every
// viewer shows the picture as the input is shown; the orientation is reset with them, so a
// writer that keeps the EXIF data never turns it a second time.
void turn_upright(Magick::Image &frame, PictureCoder coder)
{
    const MagickCore::OrientationType orientation = frame.orientation();
    // A HEIF picture is turned by its own transform boxes, which the decoder applies; the EXIF
    // orientation it may also carry only describes that turn and must not be applied again.
    if (coder == PictureCoder::Heif || coder == PictureCoder::Avif) {
        frame.orientation(MagickCore::TopLeftOrientation);
        return;
    }
    if (orientation != MagickCore::UndefinedOrientation && orientation != MagickCore::TopLeftOrientation) {
        frame.autoOrient();
    }
}

}  // namespace

PictureFile::PictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw PictureError(QStringLiteral("Cannot open the picture: ") + file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw PictureError(QStringLiteral("Cannot read the picture: ") + file.errorString());
    }
    _take(std::move(bytes));
}

PictureFile PictureFile::from_bytes(QByteArray bytes)
{
    PictureFile file;
    file._take(std::move(bytes));
    return file;
}

void PictureFile::_take(QByteArray bytes)
{
    ensure_image_library();
    _bytes = std::move(bytes);
    if (_bytes.isEmpty()) {
        throw PictureError(QStringLiteral("The file is empty."));
    }
    const std::optional<PictureCoder> coder = picture_coder_of(_bytes.left(PICTURE_SIGNATURE_BYTES));
    if (!coder) {
        throw PictureError(QStringLiteral("Not a BMP, GIF, ICO, JPEG, PNG, TIFF, WEBP, HEIF or AVIF picture."));
    }
    _coder = *coder;
    if (_coder == PictureCoder::Png) {
        check_declared_png_size(_bytes);
    }
}

void PictureFile::set_decode_size_hint(int width_px, int height_px)
{
    _size_hint = QSize();
    if (_coder != PictureCoder::Jpeg || width_px <= 0 || height_px <= 0) {
        return;
    }
    // libjpeg scales by the ratio of stored size to box, and a ratio under one makes it scale
    // up (to twice the size): the box must never exceed the stored picture.
    const QSize stored = stored_size();
    if (stored.isValid()) {
        _size_hint = QSize(width_px, height_px).boundedTo(stored);
    }
}

QSize PictureFile::stored_size() const
{
    try {
        Magick::Image header;
        header.magick(coder_name(_coder));
        header.ping(Magick::Blob(_bytes.constData(), static_cast<size_t>(_bytes.size())));
        return QSize(static_cast<int>(header.columns()), static_cast<int>(header.rows()));
    } catch (const Magick::Exception &) {
        // The full decode reports what is wrong with the file.
        return {};
    }
}

std::vector<Magick::Image> PictureFile::decode(FrameRange range) const
{
    const char *coder = coder_name(_coder);
    Magick::ReadOptions options;
    MagickCore::ImageInfo *info = options.imageInfo();
    // "CODER:" fixes the decoder; the bytes come from memory, so no file name is involved.
    std::strncpy(info->magick, coder, MaxTextExtent - 1);
    std::snprintf(info->filename, MaxTextExtent, "%s:", coder);
    if (range == FrameRange::FirstOnly) {
        info->scene = 0;
        info->number_scenes = 1;
    }
    if (_size_hint.isValid()) {
        const QByteArray box = QByteArray::number(_size_hint.width()) + 'x' + QByteArray::number(_size_hint.height());
        MagickCore::SetImageOption(info, "jpeg:size", box.constData());
    }
    const Magick::Blob blob(_bytes.constData(), static_cast<size_t>(_bytes.size()));
    std::vector<Magick::Image> frames;
    QString warning;
    try {
        Magick::readImages(&frames, blob, options);
    } catch (const Magick::WarningCorruptImage &corrupt) {
        throw PictureError(picture_error_text(corrupt));
    } catch (const Magick::Warning &other) {
        warning = picture_error_text(other);
    }
    if (frames.empty()) {
        throw PictureError(warning.isEmpty() ? QStringLiteral("The picture data is damaged or incomplete.") : warning);
    }
    for (const Magick::Image &frame : frames) {
        // Damaged or cut-off data: the decoder noted it on the picture and filled the rest
        // with grey.
        const MagickCore::ExceptionInfo &noted = frame.constImage()->exception;
        if (noted.severity == MagickCore::CorruptImageWarning || noted.severity >= MagickCore::ErrorException) {
            throw PictureError(library_text(QString::fromUtf8(noted.reason != nullptr ? noted.reason : "")));
        }
        // The library may hand back an empty picture instead of raising an error.
        if (frame.columns() == 0 || frame.rows() == 0) {
            throw PictureError(warning.isEmpty() ? QStringLiteral("The picture is empty.") : warning);
        }
    }
    for (Magick::Image &frame : frames) {
        turn_upright(frame, _coder);
        // The HEIF decoder hands its pictures over in YCbCr, as they are stored; every writer
        // and every reader of pixels here expects RGB.
        if (frame.colorSpace() == MagickCore::YCbCrColorspace) {
            frame.colorSpace(MagickCore::sRGBColorspace);
        }
    }
    return frames;
}

Magick::Image PictureFile::picture() const
{
    // A GIF's first frame may cover only part of its canvas; the picture is what is shown.
    if (_coder == PictureCoder::Gif) {
        return shown_frame(0);
    }
    if (_coder != PictureCoder::Ico) {
        Magick::Image first = decode(FrameRange::FirstOnly).front();
        first.repage();
        return first;
    }
    const std::vector<Magick::Image> entries = decode(FrameRange::All);
    Magick::Image largest = entries.front();
    for (const Magick::Image &entry : entries) {
        if (entry.columns() * entry.rows() > largest.columns() * largest.rows()) {
            largest = entry;
        }
    }
    largest.repage();
    return largest;
}

Magick::Image PictureFile::shown_frame(int index) const
{
    std::vector<Magick::Image> stored = decode(FrameRange::All);
    std::vector<Magick::Image> shown;
    Magick::coalesceImages(&shown, stored.begin(), stored.end());
    if (shown.empty()) {
        throw PictureError(QStringLiteral("The picture data is damaged or incomplete."));
    }
    const bool in_range = index >= 0 && static_cast<size_t>(index) < shown.size();
    Magick::Image frame = shown.at(in_range ? static_cast<size_t>(index) : 0);
    frame.repage();
    return frame;
}

std::vector<Magick::Image> PictureFile::frames() const
{
    return decode(FrameRange::All);
}

Magick::Image picture_of_pixels(const QImage &pixels)
{
    ensure_image_library();
    // Straight alpha, bytes in R, G, B, A order on every machine; rows are never padded.
    const QImage straight = pixels.convertToFormat(QImage::Format_RGBA8888);
    if (straight.isNull()) {
        throw PictureError(
            QStringLiteral("Not enough memory for %1x%2 pixels.").arg(pixels.width()).arg(pixels.height()));
    }
    Magick::Image picture(static_cast<size_t>(straight.width()), static_cast<size_t>(straight.height()), "RGBA",
                          MagickCore::CharPixel, straight.constBits());
    // What the PNG reader would set: the resolution of the pHYs chunk Qt writes (per metre),
    // for the writers that note one, and dithering when colours are cut down to a palette
    // (GIF), which a picture made from pixels has off.
    picture.resolutionUnits(MagickCore::PixelsPerCentimeterResolution);
    picture.modifyImage();
    MagickCore::Image *image = picture.image();
    image->x_resolution = straight.dotsPerMeterX() / CENTIMETRES_PER_METRE;
    image->y_resolution = straight.dotsPerMeterY() / CENTIMETRES_PER_METRE;
    image->dither = MagickCore::MagickTrue;
    return picture;
}

}  // namespace velmora
