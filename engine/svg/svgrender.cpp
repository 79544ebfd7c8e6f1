/*
 * Converts an SVG file into one of six raster formats. convert_svg checks the target;
 * render_drawing reads the file, refuses hrefs to files outside its folder, registers its fonts,
 * parses it and renders it at the size render_size chooses and check_render_size allows.
 * target_bytes encodes the pixels for the target, and the result is written atomically. Any
 * std::exception, PictureError included, becomes a failed JobResult instead of leaving
 * convert_svg.
 */
#include "engine/picture/atomicwrite.h"
#include "engine/picture/magickinit.h"
#include "engine/picture/pictureencode.h"
#include "engine/picture/pictureerror.h"
#include "engine/picture/picturefile.h"
#include "engine/picture/picturelimits.h"
#include "engine/picture/pictureops.h"
#include "engine/svg/svgrender.h"
#include "engine/svg/svgdrawing.h"
#include "engine/svg/svgfonts.h"
#include "engine/svg/svgreferences.h"

#include <QFile>
#include <QImage>

namespace velmora {

namespace {

constexpr int FALLBACK_SIDE_PX = 1024;

// Only a PNG target honours the resolution option; other targets ignore it. A drawing that names
// no size, with neither width, height nor viewBox, gets 1024 by 1024.
QSize render_size(QSize natural, const QString &target, const ConversionOptions &options)
{
    if (target == QLatin1String("png") && options.resolution) {
        const std::optional<QSize> size = parse_resolution(*options.resolution);
        if (!size) {
            throw PictureError(QStringLiteral("Invalid resolution: ") + *options.resolution);
        }
        return *size;
    }
    return natural.isEmpty() ? QSize(FALLBACK_SIDE_PX, FALLBACK_SIDE_PX) : natural;
}

// The render must fit both in memory and within the image library's limits for what follows.
void check_render_size(QSize size)
{
    if (!within_picture_limits(size)) {
        throw PictureError(
            QStringLiteral("The drawing is too large to render (%1x%2 pixels).").arg(size.width()).arg(size.height()));
    }
}

QImage render_drawing(const QString &input_path, const QString &target, const ConversionOptions &options)
{
    QFile svg_file(input_path);
    if (!svg_file.open(QIODevice::ReadOnly)) {
        throw PictureError(QStringLiteral("Cannot open the SVG file: ") + svg_file.errorString());
    }
    const QByteArray svg_bytes = svg_file.readAll();
    svg_file.close();
    // Checked on the same bytes librsvg will parse, before any parsing, so a drawing that reaches
    // outside its folder is refused without rendering.
    if (const std::optional<QString> outside = outside_svg_reference(input_path, svg_bytes)) {
        throw PictureError(QStringLiteral("The SVG refers to a file outside its folder: ") + *outside);
    }
    // Fonts are registered before the drawing is parsed and rendered so its text can use them;
    // families that are not found only produce warnings, which are not passed on.
    use_svg_fonts_in_drawings(QString::fromUtf8(svg_bytes));
    const SvgDrawing drawing(input_path, svg_bytes);
    const QSize size = render_size(drawing.natural_size(), target, options);
    check_render_size(size);
    QString problem;
    const QImage canvas = drawing.render(size, &problem);
    // A null canvas means the allocation failed even though the size passed check_render_size.
    if (canvas.isNull()) {
        throw PictureError(
            QStringLiteral("Not enough memory to render %1x%2 pixels.").arg(size.width()).arg(size.height()));
    }
    // A partial render counts as a failure: what was drawn before librsvg stopped is discarded,
    // not written.
    if (!problem.isEmpty()) {
        throw PictureError(QStringLiteral("The SVG drawing could not be drawn: ") + problem);
    }
    return canvas;
}

// The drawing's pixels reach the image library in memory: no working file beside the output,
// where it could meet a file of the user's.
QByteArray target_bytes(const QImage &drawing, const QString &target, const ConversionOptions &options)
{
    Magick::Image rendered = picture_of_pixels(drawing);
    if (target == QLatin1String("png")) {
        return encode_picture(rendered, PictureFormat::Png);
    }
    if (target == QLatin1String("jpg") || target == QLatin1String("jpeg")) {
        // JPEG has no alpha, so transparent pixels are flattened onto the background colour the
        // options give.
        return encode_picture(flattened_onto(rendered, parse_bg_color(options)), PictureFormat::Jpeg);
    }
    if (target == QLatin1String("ico")) {
        // Without an icon size in the options, the icon keeps the render size.
        if (const std::optional<int> side = parse_ico_size(options)) {
            resize_square(rendered, *side);
        }
        return encode_icon(rendered);
    }
    if (target == QLatin1String("gif")) {
        return encode_picture(rendered, PictureFormat::Gif);
    }
    // webp, the only target left after convert_svg's check.
    return encode_picture(rendered, PictureFormat::Webp);
}

}  // namespace

JobResult convert_svg(const QString &input_path, const QString &output_path, const QString &target,
                      const ConversionOptions &options)
{
    static const QStringList targets = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("ico"), QStringLiteral("gif"), QStringLiteral("webp")};
    // Compared case-sensitively, so "PNG" is refused; callers pass lower case.
    if (!targets.contains(target)) {
        return JobResult::failed(QStringLiteral("Cannot convert SVG to ") + target.toUpper()
                                 + QStringLiteral(" directly."));
    }
    try {
        ensure_image_library();
        const QImage drawing = render_drawing(input_path, target, options);
        write_file_atomically(output_path, target_bytes(drawing, target, options));
        return JobResult::ok(output_path);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Error: ") + picture_error_text(error));
    }
}

}  // namespace velmora
