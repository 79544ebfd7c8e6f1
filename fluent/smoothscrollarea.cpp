/*
 * Scrolls the area's content with the mouse wheel by animating the scroll bars' value property,
 * while touchpad pixel deltas move the bars directly. wheelEvent picks the bar and turns the event
 * into a distance. glide adds that distance to the end of any glide still running, so quick
 * notches build one farther target instead of each starting again from where the view is now.
 */
#include "fluent/smoothscrollarea.h"

#include "fluent/scrollbar.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QWheelEvent>

namespace velmora::fluent {

namespace {

constexpr int GLIDE_MS = 250;
constexpr int NOTCH = 120;

}  // namespace

SmoothScrollArea::SmoothScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setVerticalScrollBar(new ScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, this));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // These animations drive the bars installed just above, so they have to be created after those
    // bars.
    _vertical = new QPropertyAnimation(verticalScrollBar(), "value", this);
    _horizontal = new QPropertyAnimation(horizontalScrollBar(), "value", this);
    for (QPropertyAnimation *animation : {_vertical, _horizontal}) {
        animation->setDuration(GLIDE_MS);
        animation->setEasingCurve(QEasingCurve::OutQuad);
    }
}

int SmoothScrollArea::verticalTarget() const
{
    return _vertical->state() == QAbstractAnimation::Running ? _vertical->endValue().toInt()
                                                             : verticalScrollBar()->value();
}

void SmoothScrollArea::wheelEvent(QWheelEvent *event)
{
    const bool sideways = event->angleDelta().x() != 0 && event->angleDelta().y() == 0;
    const bool horizontal = sideways || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar *bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    if (!event->pixelDelta().isNull()) {
        // Touchpads already deliver smooth pixel steps.
        const QPoint pixels = event->pixelDelta();
        // A sideways swipe moves along x; a vertical one moves the bar the wheel is driving.
        const int distance = sideways ? pixels.x() : pixels.y();
        bar->setValue(bar->value() - distance);
        event->accept();
        return;
    }
    // Multiplying before dividing keeps part-notches from high-resolution wheels: with three lines
    // per notch and a single step of 20, a full notch of -120 gives a distance of 60, and a third
    // of a notch (-40) gives 20.
    const int notches = horizontal && sideways ? event->angleDelta().x() : event->angleDelta().y();
    const int distance = -notches * QApplication::wheelScrollLines() * bar->singleStep() / NOTCH;
    glide(bar, horizontal ? _horizontal : _vertical, distance);
    event->accept();
}

void SmoothScrollArea::glide(QScrollBar *bar, QPropertyAnimation *animation, int distance)
{
    const int from = bar->value();
    // A notch during a running glide builds on its end value: at 100, with a glide to 160 running,
    // another 60 aims at 220, and the view carries on from wherever it is now.
    const int start = animation->state() == QAbstractAnimation::Running ? animation->endValue().toInt() : from;
    const int target = qBound(bar->minimum(), start + distance, bar->maximum());
    // Stopping first means a target equal to the current value leaves no glide running, so
    // verticalTarget then reports the real position.
    animation->stop();
    if (target == from) {
        return;
    }
    animation->setStartValue(from);
    animation->setEndValue(target);
    animation->start();
}

}  // namespace velmora::fluent
