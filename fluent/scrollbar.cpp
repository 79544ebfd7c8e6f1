/*
 * Keeps QScrollBar's behaviour and replaces its painting with only the slider handle, placed from
 * the style's own slider rectangle so the painted handle and mouse hit-testing stay on the same
 * span. The bar is 12 px thick across its axis.
 */
#include "fluent/scrollbar.h"

#include "fluent/accessiblename.h"
#include "fluent/theme.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace velmora::fluent {

namespace {

constexpr int EXTENT = 12;

}  // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setAttribute(Qt::WA_Hover);
    // Not opaque, so the parent shows through everything but the handle.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    refreshAccessibleName(this, orientation == Qt::Vertical ? tr("Vertical scroll bar") : tr("Horizontal scroll bar"));
    repaintOnThemeChange(this);
}

QSize ScrollBar::sizeHint() const
{
    const QSize base = QScrollBar::sizeHint();
    return orientation() == Qt::Vertical ? QSize(EXTENT, base.height()) : QSize(base.width(), EXTENT);
}

void ScrollBar::paintEvent(QPaintEvent *)
{
    // With nothing to scroll, nothing is painted.
    if (maximum() <= minimum()) {
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style's slider rectangle gives the handle's position along the axis; it is then
    // shortened 2 px at each end and moved to the far edge.
    QRectF handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const bool wide = underMouse() || isSliderDown();
    // 6 px under the pointer or while dragging, else 3; on a 12 px vertical bar the wide handle
    // spans x 3 to 9.
    const qreal thickness = wide ? 6.0 : 3.0;
    if (orientation() == Qt::Vertical) {
        handle = QRectF(width() - thickness - 3, handle.top() + 2, thickness, handle.height() - 4);
    } else {
        handle = QRectF(handle.left() + 2, height() - thickness - 3, handle.width() - 4, thickness);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tokens().textSecondary);
    painter.drawRoundedRect(handle, thickness / 2, thickness / 2);
}

}  // namespace velmora::fluent
