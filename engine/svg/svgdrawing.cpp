#include "engine/svg/svgdrawing.h"

#include "engine/picture/pictureerror.h"
#include "platform/drawingmemory.h"

#include <QFile>
#include <QFileInfo>

// GLib's headers use "signals" as a name, which Qt's keyword macro would turn into "public".
#pragma push_macro("signals")
#undef signals
#include <librsvg/rsvg.h>
#pragma pop_macro("signals")

#include <cmath>

namespace velmora {

namespace {

// CSS pixels: what browsers and drawing programs mean by a length in mm, pt or in.
constexpr double DOTS_PER_INCH = 96.0;
constexpr double METRES_PER_INCH = 0.0254;
constexpr double LARGEST_SIDE_PX = 1e9;

int whole_pixels(double length)
{
    if (!std::isfinite(length) || length <= 0.0) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(length, LARGEST_SIDE_PX)));
}

}  // namespace

SvgDrawing::SvgDrawing(const QString &path, const QByteArray &bytes)
{
    platform::keep_memory_for_drawings();
    GInputStream *stream = g_memory_input_stream_new_from_data(bytes.constData(), bytes.size(), nullptr);
    const QByteArray base_path = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    GFile *base = g_file_new_for_path(base_path.constData());
    GError *error = nullptr;
    // Parsed to the end here, while the bytes are still held: the stream does not copy them.
    _handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (error != nullptr) {
        g_error_free(error);
    }
    if (_handle == nullptr) {
        throw PictureError(QStringLiteral("The SVG file could not be read."));
    }
    rsvg_handle_set_dpi(_handle, DOTS_PER_INCH);
}

SvgDrawing::~SvgDrawing()
{
    g_object_unref(_handle);
}

QSize SvgDrawing::natural_size() const
{
    double width = 0.0;
    double height = 0.0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(_handle, &width, &height)) {
        return QSize(whole_pixels(width), whole_pixels(height));
    }
    // Width and height left out or given in percent: the viewBox says the size, as a viewer
    // of a lone drawing shows it.
    gboolean has_view_box = FALSE;
    RsvgRectangle view_box {0.0, 0.0, 0.0, 0.0};
    rsvg_handle_get_intrinsic_dimensions(_handle, nullptr, nullptr, nullptr, nullptr, &has_view_box, &view_box);
    if (has_view_box) {
        return QSize(whole_pixels(view_box.width), whole_pixels(view_box.height));
    }
    return {};
}

QImage SvgDrawing::render(QSize size_px, QString *problem) const
{
    QImage canvas(size_px, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        return {};
    }
    canvas.fill(Qt::transparent);
    // The resolution the drawing is laid out at, not the screen's: outputs that note one are
    // the same from the window and from the command line, which has no screen.
    const int dots_per_metre = static_cast<int>(std::lround(DOTS_PER_INCH / METRES_PER_INCH));
    canvas.setDotsPerMeterX(dots_per_metre);
    canvas.setDotsPerMeterY(dots_per_metre);
    // Cairo's ARGB32 is Qt's premultiplied ARGB32: native-endian words, alpha on top.
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        canvas.bits(), CAIRO_FORMAT_ARGB32, canvas.width(), canvas.height(), static_cast<int>(canvas.bytesPerLine()));
    cairo_t *context = cairo_create(surface);
    const RsvgRectangle viewport {0.0, 0.0, static_cast<double>(size_px.width()),
                                  static_cast<double>(size_px.height())};
    GError *error = nullptr;
    rsvg_handle_render_document(_handle, context, &viewport, &error);
    if (error != nullptr) {
        if (problem != nullptr) {
            *problem = QString::fromUtf8(error->message);
        }
        g_error_free(error);
    }
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return canvas;
}

}  // namespace velmora
