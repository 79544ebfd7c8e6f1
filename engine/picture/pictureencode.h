#pragma once

#include <Magick++.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Pictures to file bytes. Every format is named explicitly, so an unknown extension never
// makes the library fall back to the source's format, and every encoder setting that the
// library would otherwise copy from the source (JPEG/WEBP/PNG quality) is set here.
namespace velmora {

enum class PictureFormat { Png, Jpeg, Ico, Gif, Webp, Bmp, Tiff, Heic, Avif };

// Optimised: smallest output the format allows at the given quality (compression).
enum class Effort { LibraryDefaults, Optimised };

struct EncodeSettings
{
    std::optional<int> quality;  // JPEG, WEBP, HEIC and AVIF encoder quality, 1 to 100
    Effort effort = Effort::LibraryDefaults;
};

// The format of a target name or an extension ("png", ".JPG", "tiff", ...), or nothing.
std::optional<PictureFormat> picture_format_for(const QString &name);

QByteArray encode_picture(Magick::Image picture, PictureFormat format, const EncodeSettings &settings = {});

// Several frames in one file (GIF animation, TIFF pages, icon entries).
QByteArray encode_frames(std::vector<Magick::Image> frames, PictureFormat format, const EncodeSettings &settings = {});

// An icon: the picture (shrunk to fit 256 x 256, the largest an icon entry can be) and every
// standard icon size (16, 24, 32, 48, 64, 128, 256) smaller than it, proportions kept.
QByteArray encode_icon(Magick::Image picture);

}  // namespace velmora
