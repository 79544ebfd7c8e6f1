#include "engine/picture/picturesignature.h"

#include <QtEndian>

namespace velmora {

namespace {

bool starts_with(const QByteArray &head, const char *signature, int size)
{
    return head.size() >= size && head.startsWith(QByteArray::fromRawData(signature, size));
}

// An ISO base media file (HEIF, AVIF, but also MP4 and QuickTime video) opens with an `ftyp`
// box: its size, "ftyp", a major brand, a minor version, then compatible brands to the box's
// end. Only still-picture brands make a picture; a video with a picture's name stays refused.
std::optional<PictureCoder> iso_media_picture(const QByteArray &head)
{
    if (head.size() < 16 || head.mid(4, 4) != "ftyp") {
        return std::nullopt;
    }
    const int box_bytes = static_cast<int>(qMin<quint32>(qFromBigEndian<quint32>(head.constData()), 4096));
    const int end = qMin(box_bytes, static_cast<int>(head.size()));
    QList<QByteArray> brands {head.mid(8, 4)};
    for (int at = 16; at + 4 <= end; at += 4) {
        brands.append(head.mid(at, 4));
    }
    // A picture coded in AV1 says so by one of these brands, whatever its major brand.
    for (const QByteArray &brand : qAsConst(brands)) {
        if (brand == "avif" || brand == "avis") {
            return PictureCoder::Avif;
        }
    }
    static const QList<QByteArray> HEIF_BRANDS = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"};
    for (const QByteArray &brand : qAsConst(brands)) {
        if (HEIF_BRANDS.contains(brand)) {
            return PictureCoder::Heif;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureCoder> picture_coder_of(const QByteArray &head)
{
    if (starts_with(head, "\x89PNG\r\n\x1a\n", 8)) {
        return PictureCoder::Png;
    }
    if (starts_with(head, "\xff\xd8\xff", 3)) {
        return PictureCoder::Jpeg;
    }
    if (starts_with(head, "GIF87a", 6) || starts_with(head, "GIF89a", 6)) {
        return PictureCoder::Gif;
    }
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") {
        return PictureCoder::Webp;
    }
    if (starts_with(head, "BM", 2)) {
        return PictureCoder::Bmp;
    }
    // Classic and big TIFF, both byte orders.
    if (starts_with(head, "II*\0", 4) || starts_with(head, "MM\0*", 4) || starts_with(head, "II+\0", 4)
        || starts_with(head, "MM\0+", 4)) {
        return PictureCoder::Tiff;
    }
    // An icon directory: reserved 0, type 1, and at least one entry.
    if (starts_with(head, "\0\0\1\0", 4) && head.size() >= 6 && (head.at(4) != 0 || head.at(5) != 0)) {
        return PictureCoder::Ico;
    }
    return iso_media_picture(head);
}

const char *coder_name(PictureCoder coder)
{
    switch (coder) {
    case PictureCoder::Bmp:
        return "BMP";
    case PictureCoder::Gif:
        return "GIF";
    case PictureCoder::Ico:
        return "ICO";
    case PictureCoder::Jpeg:
        return "JPEG";
    case PictureCoder::Png:
        return "PNG";
    case PictureCoder::Tiff:
        return "TIFF";
    case PictureCoder::Webp:
        return "WEBP";
    case PictureCoder::Heif:
        return "HEIC";
    case PictureCoder::Avif:
        return "AVIF";
    }
    return "";
}

}  // namespace velmora
