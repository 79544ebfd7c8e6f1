/*
 * Draws and edits the saturation/value square. paintEvent stacks three fills: the pure hue, a fade
 * from white on the left, and a fade to black at the bottom. It then rings the point for the
 * stored saturation and value. A press or a left-button drag goes through chooseAt, which turns
 * the pixel into saturation and value in 0..255, stores them with setSaturationValue and only then
 * emits saturationValueChosen, so calling the setters alone never emits.
 */
#include "fluent/colorplane.h"

#include "fluent/theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora::fluent {

ColorPlane::ColorPlane(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setAccessibleName(tr("Saturation and brightness"));
}

void ColorPlane::setHue(int hue)
{
    // Clamped to 0..359 so the fill in paintEvent always receives an ordinary hue.
    _hue = qBound(0, hue, 359);
    update();
}

void ColorPlane::setSaturationValue(int saturation, int value)
{
    _saturation = qBound(0, saturation, 255);
    _value = qBound(0, value, 255);
    update();
}

QSize ColorPlane::sizeHint() const
{
    return {256, 180};
}

void ColorPlane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, 6, 6);
    painter.setClipPath(shape);
    painter.fillRect(area, QColor::fromHsv(_hue, 255, 255));
    QLinearGradient towardsWhite(area.topLeft(), area.topRight());
    towardsWhite.setColorAt(0, Qt::white);
    towardsWhite.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, towardsWhite);
    QLinearGradient towardsBlack(area.topLeft(), area.bottomLeft());
    towardsBlack.setColorAt(0, QColor(0, 0, 0, 0));
    towardsBlack.setColorAt(1, Qt::black);
    painter.fillRect(area, towardsBlack);
    painter.setClipping(false);
    painter.setPen(QPen(tokens().controlStroke, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 6, 6);

    // This is chooseAt run backwards: saturation 255 sits at the right edge and value 255 at the
    // top, so value 0 gives area.top() + area.height(), the bottom edge.
    const QPointF point(area.left() + area.width() * _saturation / 255.0,
                        area.top() + area.height() * (255 - _value) / 255.0);
    painter.setPen(QPen(Qt::white, 2.0));
    painter.drawEllipse(point, 7, 7);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    painter.drawEllipse(point, 8.5, 8.5);
}

void ColorPlane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        chooseAt(event->pos());
    }
}

void ColorPlane::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        chooseAt(event->pos());
    }
}

void ColorPlane::chooseAt(const QPoint &point)
{
    // The pixel is divided by the last pixel index and clamped, so a drag past the square pins to
    // its edge. For example, x 127 on a 256-wide plane gives 127/255, which is 127. qMax keeps the
    // divisor at least 1 when the widget is 1 px wide or less.
    const int saturation = qRound(qBound(0.0, point.x() / qMax(1.0, width() - 1.0), 1.0) * 255);
    const int value = 255 - qRound(qBound(0.0, point.y() / qMax(1.0, height() - 1.0), 1.0) * 255);
    setSaturationValue(saturation, value);
    emit saturationValueChosen(_saturation, _value);
}

}  // namespace velmora::fluent
