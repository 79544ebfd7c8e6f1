/*
 * Makes the colour, alpha and size changes that a conversion applies to one Magick::Image before
 * encoding. flattened_onto, convert_to_rgb and palette_picture first bring a non-RGB picture to
 * sRGB through to_standard_rgb, which also drops its ICC profile. flattened_onto and
 * palette_picture work on a copy taken by value, while convert_to_rgb, shrink_to_fit and
 * resize_square change the caller's picture. A bad box or side size throws PictureError.
 */
#include "engine/picture/pictureops.h"

#include "engine/picture/palettequantize.h"
#include "engine/picture/pictureerror.h"

namespace velmora {

namespace {

void to_standard_rgb(Magick::Image &picture)
{
    // sRGB and linear RGB pass through unchanged, profile included; CMYK, grey and every other
    // space are converted.
    const MagickCore::ColorspaceType space = picture.colorSpace();
    if (space == MagickCore::sRGBColorspace || space == MagickCore::RGBColorspace) {
        return;
    }
    picture.colorSpace(MagickCore::sRGBColorspace);
    // The colour profile of a CMYK or grey picture describes those pixels: kept on RGB ones it
    // would make every colour-managed viewer show wrong colours.
    picture.modifyImage();
    // This runs after modifyImage, so another Magick::Image that shares these pixels keeps its
    // profile.
    MagickCore::DeleteImageProfile(picture.image(), "icc");
    MagickCore::DeleteImageProfile(picture.image(), "icm");
}

Magick::ColorRGB color_of(RgbColor rgb)
{
    // Scales 0..255 channels to the 0..1 fractions that ColorRGB takes: 255 gives 1.0 and 128
    // about 0.502.
    return Magick::ColorRGB(rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0);
}

}  // namespace

Magick::Image flattened_onto(Magick::Image picture, RgbColor background)
{
    to_standard_rgb(picture);
    // Blends every pixel over the background colour in place: alpha acts as the mask.
    picture.backgroundColor(color_of(background));
    // RemoveAlphaChannel composites over the backgroundColor set just before, so that colour must
    // be set first. Turning matte off and setting TrueColorType then leave three plain channels.
    picture.alphaChannel(MagickCore::RemoveAlphaChannel);
    picture.matte(false);
    picture.type(MagickCore::TrueColorType);
    return picture;
}

void convert_to_rgb(Magick::Image &picture)
{
    to_standard_rgb(picture);
    // Alpha is switched off without blending, so transparent pixels show whatever colour they
    // store. TrueColorType expands a palette picture.
    picture.matte(false);
    picture.type(MagickCore::TrueColorType);
}

void shrink_to_fit(Magick::Image &picture, QSize box)
{
    if (box.width() <= 0 || box.height() <= 0) {
        throw PictureError(QStringLiteral("Invalid size %1x%2.").arg(box.width()).arg(box.height()));
    }
    // A picture already within the box on both sides is left untouched, so it is never enlarged.
    if (picture.columns() <= static_cast<size_t>(box.width()) && picture.rows() <= static_cast<size_t>(box.height())) {
        return;
    }
    Magick::Geometry fit(static_cast<size_t>(box.width()), static_cast<size_t>(box.height()));
    // greater(true) only shrinks, and the resize keeps proportions: 4000x3000 into 1280x720 scales
    // by min(0.32, 0.24) and gives 960x720.
    fit.greater(true);
    picture.filterType(MagickCore::LanczosFilter);
    picture.resize(fit);
}

void resize_square(Magick::Image &picture, int side_px)
{
    if (side_px <= 0) {
        throw PictureError(QStringLiteral("Invalid icon size %1.").arg(side_px));
    }
    Magick::Geometry exact(static_cast<size_t>(side_px), static_cast<size_t>(side_px));
    // aspect(true) ignores proportions: 300x200 with side 48 gives 48x48, stretched.
    exact.aspect(true);
    picture.filterType(MagickCore::LanczosFilter);
    picture.resize(exact);
}

QImage palette_picture(Magick::Image picture, int colours)
{
    to_standard_rgb(picture);
    const int width = static_cast<int>(picture.columns());
    const int height = static_cast<int>(picture.rows());
    // The pixels are copied into RGBA8888 bytes for the quantiser. A null QImage means Qt could
    // not allocate width x height x 4 bytes.
    QImage rgba(width, height, QImage::Format_RGBA8888);
    if (rgba.isNull()) {
        throw PictureError(QStringLiteral("The picture is too large."));
    }
    for (int y = 0; y < height; ++y) {
        // Each call writes row y straight into the QImage's own scan line, so no second buffer is
        // needed.
        picture.write(0, y, static_cast<size_t>(width), 1, "RGBA", MagickCore::CharPixel, rgba.scanLine(y));
    }
    return quantize_to_palette(rgba, colours);
}

}  // namespace velmora
