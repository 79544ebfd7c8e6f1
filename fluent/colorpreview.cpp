/*
 * Paints one rounded swatch split down the middle. The left half keeps the colour given to the
 * constructor, the right half shows what setCurrent last set, and a themed 1 px outline is drawn
 * over both halves.
 */
#include "fluent/colorpreview.h"

#include "fluent/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::fluent {

ColorPreview::ColorPreview(const QColor &original, QWidget *parent)
    : QWidget(parent)
    , _original(original)
    , _current(original)
{
}

void ColorPreview::setCurrent(const QColor &color)
{
    _current = color;
    update();
}

QSize ColorPreview::sizeHint() const
{
    return {120, 44};
}

void ColorPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, 6, 6);
    painter.setClipPath(shape);
    painter.fillRect(QRectF(area.left(), area.top(), area.width() / 2, area.height()), _original);
    // Both halves are clipped to the rounded shape, so their outer corners follow the outline.
    painter.fillRect(QRectF(area.center().x(), area.top(), area.width() / 2, area.height()), _current);
    painter.setClipping(false);
    painter.setPen(QPen(tokens().controlStroke, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 6, 6);
}

}  // namespace velmora::fluent
