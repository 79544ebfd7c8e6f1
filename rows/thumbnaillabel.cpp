#include "rows/thumbnaillabel.h"

#include <QPainter>

namespace velmora {

namespace {

constexpr qreal CORNER_RADIUS = 6.0;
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
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TILE_COLOUR);
        painter.drawRoundedRect(QRectF(rect()), CORNER_RADIUS, CORNER_RADIUS);
    }
    QLabel::paintEvent(event);
}

}  // namespace velmora
