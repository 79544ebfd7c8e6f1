#include "engine/picture/picturesignature.h"

namespace velmora {

namespace {

bool startsWith(const QByteArray &head, const char *signature, int size)
{
    return head.size() >= size && head.startsWith(QByteArray::fromRawData(signature, size));
}

}  // namespace

std::optional<PictureCoder> picture_coder_of(const QByteArray &head)
{
    if (startsWith(head, "\x89PNG\r\n\x1a\n", 8)) {
        return PictureCoder::Png;
    }
    if (startsWith(head, "\xff\xd8\xff", 3)) {
        return PictureCoder::Jpeg;
    }
    if (startsWith(head, "GIF87a", 6) || startsWith(head, "GIF89a", 6)) {
        return PictureCoder::Gif;
    }
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") {
        return PictureCoder::Webp;
    }
    if (startsWith(head, "BM", 2)) {
        return PictureCoder::Bmp;
    }
    // Classic and big TIFF, both byte orders.
    if (startsWith(head, "II*\0", 4) || startsWith(head, "MM\0*", 4) || startsWith(head, "II+\0", 4)
        || startsWith(head, "MM\0+", 4)) {
        return PictureCoder::Tiff;
    }
    // An icon directory: reserved 0, type 1, and at least one entry.
    if (startsWith(head, "\0\0\1\0", 4) && head.size() >= 6 && (head.at(4) != 0 || head.at(5) != 0)) {
        return PictureCoder::Ico;
    }
    return std::nullopt;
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
    }
    return "";
}

}  // namespace velmora
