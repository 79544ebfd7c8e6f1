#include "rows/previewpicture.h"

#include "engine/jobs/mediakinds.h"
#include "engine/jobs/regularinput.h"
#include "engine/picture/picturelimits.h"
#include "engine/picture/picturepreview.h"
#include "engine/picture/picturesignature.h"
#include "engine/svg/svgdrawing.h"
#include "engine/svg/svgreferences.h"
#include "rows/framegrab.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <exception>
#include <memory>

namespace velmora {

namespace {

// The size of a drawing whose renderer reports none (also a file that cannot be parsed).
constexpr int FALLBACK_DRAWING_SIDE_PX = 48;
// The most a preview reads of one file: far beyond any photo or drawing a row shows, far
// below what two workers may hold at once.
constexpr qint64 MAX_PICTURE_FILE_BYTES = 256 * 1024 * 1024;
constexpr qint64 MAX_DRAWING_FILE_BYTES = 64 * 1024 * 1024;

// A file read on a budget of bytes: once it is spent the file ends for whoever reads it, so
// no decoder or parser ever takes more than the budget, whatever the file turns out to be
// (one that grows while it is read, a pseudo-file that declares no size).
class BudgetedFile final : public QFile
{
public:
    BudgetedFile(const QString &path, qint64 budget_bytes)
        : QFile(path)
        , _budget_bytes(budget_bytes)
    {
    }

    // Whether the file held more than the budget let through.
    bool cut() const { return _cut; }

protected:
    qint64 readData(char *data, qint64 max_bytes) override
    {
        if (_budget_bytes <= 0) {
            char probe = 0;
            _cut = _cut || QFile::readData(&probe, 1) > 0;
            return 0;
        }
        const qint64 count = QFile::readData(data, qMin(max_bytes, _budget_bytes));
        if (count > 0) {
            _budget_bytes -= count;
        }
        return count;
    }

private:
    qint64 _budget_bytes;
    bool _cut = false;
};

bool has_box(QSize box)
{
    return box.isValid() && !box.isEmpty();
}

// Qt's reader for a format the file's own bytes announce; whatever its extension says, a
// file is never handed to another reader (Qt's SVG reader would load external images).
QByteArray qt_format_of(PictureCoder coder)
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
    case PictureCoder::Heif:
    case PictureCoder::Avif:
        break;
    }
    return {};
}

QImage read_raster(const QString &path, QSize render_size)
{
    BudgetedFile file(path, MAX_PICTURE_FILE_BYTES);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_PICTURE_FILE_BYTES) {
        return {};
    }
    const std::optional<PictureCoder> coder = picture_coder_of(file.peek(PICTURE_SIGNATURE_BYTES));
    if (!coder) {
        return {};
    }
    if (qt_format_of(*coder).isEmpty()) {
        const QByteArray bytes = file.readAll();
        return file.cut() ? QImage() : library_preview(bytes, render_size);
    }
    const QImage picture = decode_preview(file, qt_format_of(*coder), render_size);
    return file.cut() ? QImage() : picture;
}

PreviewOutcome grab_frame(const QString &path, QSize render_size, int timeout_ms, const std::atomic<bool> *cancelled)
{
    FrameGrab grab = grab_first_frame(path, timeout_ms, cancelled);
    if (grab.status != FrameGrab::Status::Finished) {
        return {QImage(), !grab.transient()};
    }
    QBuffer buffer(&grab.jpeg);
    buffer.open(QIODevice::ReadOnly);
    return {decode_preview(buffer, "jpeg", render_size), true};
}

}  // namespace

QImage decode_preview(QIODevice &device, const QByteArray &format, QSize render_size)
{
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    // Shown the way a viewer shows it: a photo's EXIF orientation turns it upright.
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (!within_picture_limits(declared)) {
        return {};
    }
    // The stored picture is scaled first and turned after: one shown turned by a quarter is
    // fitted into the box turned the same way.
    QSize box = render_size;
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        box.transpose();
    }
    if (has_box(box) && (declared.width() > box.width() || declared.height() > box.height())) {
        reader.setScaledSize(declared.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    return picture;
}

QImage render_svg_preview(const QString &path, QSize render_size)
{
    BudgetedFile file(path, MAX_DRAWING_FILE_BYTES);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly)) {
        text = file.readAll();
        if (file.cut() || outside_svg_reference(path, text)) {
            return {};
        }
    }
    // The drawing is parsed from the very bytes that were checked; its relative references
    // resolve against the file's folder, as the check did. Its text uses the fonts the system
    // lists: looking the named ones up in the font map costs more than a thumbnail.
    std::unique_ptr<SvgDrawing> drawing;
    try {
        drawing = std::make_unique<SvgDrawing>(path, text);
    } catch (const std::exception &) {
        // Damaged or empty: a transparent picture of the fallback size.
    }
    QSize size = drawing ? drawing->natural_size() : QSize();
    if (size.isEmpty()) {
        size = QSize(FALLBACK_DRAWING_SIDE_PX, FALLBACK_DRAWING_SIDE_PX);
    }
    if (has_box(render_size)) {
        size = size.scaled(render_size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    if (!within_picture_limits(size)) {
        return {};
    }
    if (drawing) {
        return drawing->render(size);
    }
    QImage canvas(size, QImage::Format_ARGB32);
    if (!canvas.isNull()) {
        canvas.fill(Qt::transparent);
    }
    return canvas;
}

PreviewOutcome make_preview_outcome(const QString &path, const QString &ext, QSize render_size,
                                    int frame_grab_timeout_ms, const std::atomic<bool> *cancelled)
{
    // A FIFO would block the worker for good, a device such as /dev/zero never ends: only
    // regular files are read, as for a conversion.
    if (is_irregular_input(path)) {
        return {QImage(), true};
    }
    if (ext == QLatin1String(".svg")) {
        return {render_svg_preview(path, render_size), true};
    }
    if (IMAGE_EXTS.contains(ext)) {
        return {read_raster(path, render_size), true};
    }
    if (VIDEO_EXTS.contains(ext)) {
        return grab_frame(path, render_size, frame_grab_timeout_ms, cancelled);
    }
    return {QImage(), true};
}

}  // namespace velmora
