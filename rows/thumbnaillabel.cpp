/*
 * Paints the thumbnail label's rounded tile beneath QLabel's own painting, and adds a focus ring
 * and key activation for focus that arrived by Tab or Backtab.
 */
#include "rows/thumbnaillabel.h"

#include "fluent/controlpaint.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal THUMBNAIL_CORNER_RADIUS = 6.0;
// Grey at 12 % opacity: visible on the light and the dark theme alike.
const QColor TILE_COLOUR(128, 128, 128, 31);

}  // namespace

ThumbnailLabel::ThumbnailLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void ThumbnailLabel::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so that it ends before QLabel::paintEvent opens its own painter on
        // the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TILE_COLOUR);
        painter.drawRoundedRect(QRectF(rect()), THUMBNAIL_CORNER_RADIUS, THUMBNAIL_CORNER_RADIUS);
    }
    QLabel::paintEvent(event);
    if (hasFocus() && _keyboard_focus) {
        // Over the picture: the ring has to show on any picture.
        QPainter painter(this);
        fluent::paintFocusRing(painter, rect(), THUMBNAIL_CORNER_RADIUS);
    }
}

void ThumbnailLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit activated();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ThumbnailLabel::focusInEvent(QFocusEvent *event)
{
    // Only Tab and Backtab count as keyboard focus, so focus from a click or from code leaves the
    // ring hidden; Space and Enter still activate either way.
    _keyboard_focus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QLabel::focusInEvent(event);
}

}  // namespace velmora
