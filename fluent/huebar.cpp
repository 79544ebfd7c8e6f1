/*
 * Draws and edits the hue strip. The rainbow is inset at each end by half the widget height, so
 * the handle circle, nearly as tall as the widget, stays inside at hue 0 and at hue 359. Mouse
 * press, left-button drag and the Left/Right keys all go through choose. choose clamps with setHue
 * and then emits hueChosen with the clamped value.
 */
#include "fluent/huebar.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::fluent {

namespace {

constexpr int BAR_HEIGHT = 12;

}  // namespace

HueBar::HueBar(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Hue"));
}

void HueBar::setHue(int hue)
{
    _hue = qBound(0, hue, 359);
    update();
}

QSize HueBar::sizeHint() const
{
    return {256, 20};
}

void HueBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = height() / 2.0;
    const QRectF bar(inset, (height() - BAR_HEIGHT) / 2.0, width() - 2 * inset, BAR_HEIGHT);
    QLinearGradient rainbow(bar.topLeft(), bar.topRight());
    for (int step = 0; step <= 6; ++step) {
        // There are seven stops, one every 60 degrees; the last would be 360, so qMin caps it at
        // 359.
        rainbow.setColorAt(step / 6.0, QColor::fromHsv(qMin(359, step * 60), 255, 255));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(rainbow);
    painter.drawRoundedRect(bar, BAR_HEIGHT / 2.0, BAR_HEIGHT / 2.0);

    const QPointF point(bar.left() + bar.width() * _hue / 359.0, height() / 2.0);
    painter.setBrush(QColor::fromHsv(_hue, 255, 255));
    painter.setPen(QPen(Qt::white, 2.0));
    painter.drawEllipse(point, height() / 2.0 - 2, height() / 2.0 - 2);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(point, height() / 2.0 - 0.5, height() / 2.0 - 0.5);
}

void HueBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const qreal inset = height() / 2.0;
        // This inverts the handle position. On a 276×20 widget, x 138 gives (138 - 10) / 256 × 359
        // ≈ 179.5, which rounds to 180. Points outside the bar give hues that setHue clamps.
        choose(qRound((event->pos().x() - inset) / qMax(1.0, width() - 2 * inset) * 359));
    }
}

void HueBar::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const qreal inset = height() / 2.0;
        choose(qRound((event->pos().x() - inset) / qMax(1.0, width() - 2 * inset) * 359));
    }
}

void HueBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // Each key press moves one degree. At hue 0 a Left press stays at 0 but still emits.
        choose(_hue + (event->key() == Qt::Key_Right ? 1 : -1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void HueBar::choose(int hue)
{
    setHue(hue);
    emit hueChosen(_hue);
}

}  // namespace velmora::fluent
