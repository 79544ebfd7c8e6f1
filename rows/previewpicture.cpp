#include "rows/previewpicture.h"

#include "engine/jobs/mediakinds.h"
#include "engine/picture/picturelimits.h"
#include "engine/picture/picturesignature.h"
#include "engine/svg/svgreferences.h"
#include "rows/framegrab.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace velmora {

namespace {

// The size of a drawing whose renderer reports none (also a file that cannot be parsed).
constexpr int FALLBACK_DRAWING_SIDE_PX = 48;

bool hasBox(QSize box)
{
    return box.isValid() && !box.isEmpty();
}

// Qt's reader for a format the file's own bytes announce; whatever its extension says, a
// file is never handed to another reader (Qt's SVG reader would load external images).
QByteArray qtFormatOf(PictureCoder coder)
{
    switch (coder) {
    case PictureCoder::Bmp:
        return "bmp";
    case PictureCoder::Gif:
        return "gif";
    case PictureCoder::Ico:
        return "ico";
    case PictureCoder::Jpeg:
        return "jpeg";
    case PictureCoder::Png:
        return "png";
    case PictureCoder::Tiff:
        return "tiff";
    case PictureCoder::Webp:
        return "webp";
    }
    return {};
}

QImage readRaster(const QString &path, QSize render_size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::optional<PictureCoder> coder = _picture_coder_of(file.peek(16));
    if (!coder) {
        return {};
    }
    return _decode_preview(file, qtFormatOf(*coder), render_size);
}

PreviewOutcome grabFrame(const QString &path, QSize render_size, int timeout_ms, const std::atomic<bool> *cancelled)
{
    FrameGrab grab = _grab_first_frame(path, timeout_ms, cancelled);
    if (grab.status != FrameGrab::Status::Finished) {
        return {QImage(), !grab.transient()};
    }
    QBuffer buffer(&grab.jpeg);
    buffer.open(QIODevice::ReadOnly);
    return {_decode_preview(buffer, "jpeg", render_size), true};
}

}  // namespace

QImage _decode_preview(QIODevice &device, const QByteArray &format, QSize render_size)
{
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    const QSize declared = reader.size();
    if (!_within_picture_limits(declared)) {
        return {};
    }
    if (hasBox(render_size) && (declared.width() > render_size.width() || declared.height() > render_size.height())) {
        reader.setScaledSize(declared.scaled(render_size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    return picture;
}

QImage _render_svg_preview(const QString &path, QSize render_size)
{
    QSvgRenderer renderer;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (_outside_svg_reference(path, file.readAll())) {
            return {};
        }
        // The renderer reads the very file that was checked, and resolves the drawing's
        // relative image references against that file's folder, as the check did.
        file.seek(0);
        QXmlStreamReader xml(&file);
        renderer.load(&xml);
    }
    QSize size = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (size.isEmpty()) {
        size = QSize(FALLBACK_DRAWING_SIDE_PX, FALLBACK_DRAWING_SIDE_PX);
    }
    if (hasBox(render_size)) {
        size = size.scaled(render_size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    if (!_within_picture_limits(size)) {
        return {};
    }
    QImage canvas(size, QImage::Format_ARGB32);
    if (canvas.isNull()) {
        return {};
    }
    canvas.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
    return canvas;
}

PreviewOutcome _make_preview_outcome(const QString &path, const QString &ext, QSize render_size,
                                     int frame_grab_timeout_ms, const std::atomic<bool> *cancelled)
{
    if (ext == QLatin1String(".svg")) {
        return {_render_svg_preview(path, render_size), true};
    }
    if (IMAGE_EXTS.contains(ext)) {
        return {readRaster(path, render_size), true};
    }
    if (VIDEO_EXTS.contains(ext)) {
        return grabFrame(path, render_size, frame_grab_timeout_ms, cancelled);
    }
    return {QImage(), true};
}

}  // namespace velmora
