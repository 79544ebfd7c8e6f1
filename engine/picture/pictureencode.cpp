/*
 * Turns image library pictures into file bytes. picture_format_for maps a target name or an
 * extension to a PictureFormat, and the encoders then write to it. encode_picture hands ICO and
 * PNG to their own encoders. Every other format goes through prepare, which names the coder and
 * sets quality, and is then written to a memory blob. encode_frames does the same for several
 * frames in one file. A library warning is swallowed, and to_bytes then turns an empty result into
 * a PictureError.
 */
#include "engine/picture/pictureencode.h"

#include "engine/picture/pictureerror.h"
#include "engine/picture/pictureops.h"
#include "engine/picture/pngencode.h"

#include <algorithm>

namespace velmora {

namespace {

// The library's own defaults when nothing is copied from a source: JPEG 92, WEBP 75, and
// PNG 75 (zlib level 7, adaptive filtering).
constexpr int DEFAULT_JPEG_QUALITY = 92;
constexpr int DEFAULT_WEBP_QUALITY = 75;
constexpr int DEFAULT_PNG_QUALITY = 75;
// HEIC and AVIF: libheif's own default.
constexpr int DEFAULT_HEIF_QUALITY = 50;
constexpr int OPTIMISED_PNG_QUALITY = 95;  // zlib level 9, adaptive filtering

// The picture itself is first fitted into this box and becomes the first icon entry.
constexpr int ICON_SIDE_LIMIT_PX = 256;
// Only sizes below the picture's longest side are added, so an entry never repeats the picture's
// own size. For example, a 100x60 picture gives the picture itself plus entries fitted into 64,
// 48, 32, 24 and 16.
constexpr int ICON_SIZES_PX[] = {256, 128, 64, 48, 32, 24, 16};

// Every format is named explicitly here, so the library never picks the output format from the
// source.
const char *coder_of(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Ico:
        return "ICO";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Webp:
        return "WEBP";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Tiff:
        return "TIFF";
    case PictureFormat::Heic:
        return "HEIC";
    case PictureFormat::Avif:
        return "AVIF";
    }
    return "";
}

// Sets the coder and the quality on a frame. These are always written, so nothing is inherited
// from the source file. It must run on each frame before any write.
void prepare(Magick::Image &frame, PictureFormat format, const EncodeSettings &settings)
{
    frame.magick(coder_of(format));
    switch (format) {
    case PictureFormat::Jpeg:
        // Without a requested quality, the library default for the format is used instead of the
        // source's quality.
        frame.quality(static_cast<size_t>(settings.quality.value_or(DEFAULT_JPEG_QUALITY)));
        if (settings.effort == Effort::Optimised) {
            frame.defineValue("jpeg", "optimize-coding", "true");
        }
        break;
    case PictureFormat::Webp:
        frame.quality(static_cast<size_t>(settings.quality.value_or(DEFAULT_WEBP_QUALITY)));
        break;
    case PictureFormat::Heic:
    case PictureFormat::Avif:
        frame.quality(static_cast<size_t>(settings.quality.value_or(DEFAULT_HEIF_QUALITY)));
        break;
    case PictureFormat::Png:
    case PictureFormat::Ico:  // large icon entries are PNG inside
        // For PNG, quality selects the zlib level and the filtering. ICO shares these settings.
        frame.quality(settings.effort == Effort::Optimised ? OPTIMISED_PNG_QUALITY : DEFAULT_PNG_QUALITY);
        // No time stamps: the same picture gives the same file, and the PNG encoder's time
        // conversion (gmtime) is not safe to run on several threads at once.
        frame.defineValue("png", "exclude-chunk", "tIME,date");
        break;
    case PictureFormat::Gif:
    case PictureFormat::Bmp:
    case PictureFormat::Tiff:
        break;
    }
}

// Refuses an empty blob, which is the case when a swallowed warning left nothing written.
QByteArray to_bytes(const Magick::Blob &blob)
{
    if (blob.length() == 0) {
        throw PictureError(QStringLiteral("The encoder produced no data."));
    }
    return QByteArray(static_cast<const char *>(blob.data()), static_cast<int>(blob.length()));
}

}  // namespace

// The match ignores case and drops one leading dot, so ".JPG" becomes "jpg" and maps to Jpeg. Any
// unknown name gives nothing.
std::optional<PictureFormat> picture_format_for(const QString &name)
{
    QString key = name.toLower();
    if (key.startsWith(QLatin1Char('.'))) {
        key.remove(0, 1);
    }
    if (key == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    if (key == QLatin1String("jpg") || key == QLatin1String("jpeg") || key == QLatin1String("jfif")) {
        return PictureFormat::Jpeg;
    }
    if (key == QLatin1String("ico")) {
        return PictureFormat::Ico;
    }
    if (key == QLatin1String("gif")) {
        return PictureFormat::Gif;
    }
    if (key == QLatin1String("webp")) {
        return PictureFormat::Webp;
    }
    if (key == QLatin1String("bmp")) {
        return PictureFormat::Bmp;
    }
    if (key == QLatin1String("tif") || key == QLatin1String("tiff")) {
        return PictureFormat::Tiff;
    }
    if (key == QLatin1String("heic") || key == QLatin1String("heif")) {
        return PictureFormat::Heic;
    }
    if (key == QLatin1String("avif")) {
        return PictureFormat::Avif;
    }
    return std::nullopt;
}

QByteArray encode_picture(Magick::Image picture, PictureFormat format, const EncodeSettings &settings)
{
    // ICO and PNG skip prepare because their own encoders set things up. An icon also ignores
    // settings.
    if (format == PictureFormat::Ico) {
        return encode_icon(picture);
    }
    if (format == PictureFormat::Png) {
        return encode_png(picture, settings.effort);
    }
    prepare(picture, format, settings);
    Magick::Blob blob;
    try {
        picture.write(&blob);
    } catch (const Magick::Warning &) {
        // A warning still leaves a written picture; to_bytes refuses an empty one.
    }
    return to_bytes(blob);
}

// A single frame goes through encode_picture, so a lone PNG or ICO still reaches its own encoder.
QByteArray encode_frames(std::vector<Magick::Image> frames, PictureFormat format, const EncodeSettings &settings)
{
    if (frames.empty()) {
        throw PictureError(QStringLiteral("No picture to write."));
    }
    if (frames.size() == 1) {
        return encode_picture(frames.front(), format, settings);
    }
    for (Magick::Image &frame : frames) {
        prepare(frame, format, settings);
    }
    Magick::Blob blob;
    try {
        // The last argument (adjoin) writes all the frames into the one blob as a single file.
        Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    } catch (const Magick::Warning &) {
    }
    return to_bytes(blob);
}

QByteArray encode_icon(Magick::Image picture)
{
    shrink_to_fit(picture, QSize(ICON_SIDE_LIMIT_PX, ICON_SIDE_LIMIT_PX));
    const int largest_side = static_cast<int>(std::max(picture.columns(), picture.rows()));
    std::vector<Magick::Image> entries {picture};
    for (const int side : ICON_SIZES_PX) {
        if (side < largest_side) {
            Magick::Image entry = picture;
            shrink_to_fit(entry, QSize(side, side));
            entries.push_back(entry);
        }
    }
    // Icon entries get empty settings, which means PNG quality 75 and no time stamps.
    for (Magick::Image &entry : entries) {
        prepare(entry, PictureFormat::Ico, {});
    }
    Magick::Blob blob;
    try {
        Magick::writeImages(entries.begin(), entries.end(), &blob, true);
    } catch (const Magick::Warning &) {
    }
    return to_bytes(blob);
}

}  // namespace velmora
