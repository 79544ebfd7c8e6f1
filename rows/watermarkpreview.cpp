#include "rows/watermarkpreview.h"

#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int PREVIEW_WIDTH =
    WatermarkPreview::PREVIEW_HEIGHT * WatermarkPreview::FRAME_WIDTH / WatermarkPreview::FRAME_HEIGHT;
// A dark frame, as most video is, on which the white text shows in either theme.
const QColor FRAME_TOP(0x4a, 0x4f, 0x57);
const QColor FRAME_BOTTOM(0x1f, 0x22, 0x27);

}  // namespace

WatermarkPreview::WatermarkPreview(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fluent::repaintOnThemeChange(this);
}

void WatermarkPreview::set_watermark(const QString &text, const QString &family, int size, double opacity)
{
    _text = text;
    _family = family;
    _size = size;
    _opacity = opacity;
    update();
}

QPointF WatermarkPreview::text_origin(const QFontMetricsF &metrics, const QString &text, const QSizeF &frame,
                                      qreal margin)
{
    // The ink, not the advance: a glyph may reach past its advance ("%", an italic "f"), and
    // the advance of a trailing space has no ink at all.
    const QRectF ink = metrics.tightBoundingRect(text);
    return {frame.width() - margin - ink.right(), frame.height() - margin - ink.bottom()};
}

QSize WatermarkPreview::sizeHint() const
{
    return {PREVIEW_WIDTH, PREVIEW_HEIGHT};
}

QSize WatermarkPreview::minimumSizeHint() const
{
    return sizeHint();
}

QRectF WatermarkPreview::frame_rect() const
{
    const qreal scale = std::min(qreal(width()) / FRAME_WIDTH, qreal(height()) / FRAME_HEIGHT);
    QRectF frame(0, 0, FRAME_WIDTH * scale, FRAME_HEIGHT * scale);
    frame.moveCenter(QRectF(rect()).center());
    return frame;
}

void WatermarkPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = frame_rect();
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0.0, FRAME_TOP);
    shade.setColorAt(1.0, FRAME_BOTTOM);
    painter.setPen(QPen(fluent::tokens().layerStroke, 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), fluent::CONTROL_RADIUS, fluent::CONTROL_RADIUS);
    if (_text.trimmed().isEmpty() || _size <= 0) {
        return;
    }

    // Drawn in the frame's own pixels, scaled to the widget, so sizes and margins keep the
    // proportions of the video.
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    painter.scale(area.width() / FRAME_WIDTH, area.height() / FRAME_HEIGHT);
    QFont font(_family);
    font.setPixelSize(_size);
    painter.setFont(font);
    painter.setOpacity(_opacity);
    painter.setPen(Qt::white);
    painter.drawText(text_origin(QFontMetricsF(font), _text, QSizeF(FRAME_WIDTH, FRAME_HEIGHT), MARGIN), _text);
}

}  // namespace velmora
