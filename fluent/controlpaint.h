#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace velmora::fluent {

// Radii of the Windows 11 look, in pixels.
constexpr qreal CONTROL_RADIUS = 5.0;
constexpr qreal OVERLAY_RADIUS = 8.0;

// A rounded control face: fill, a 1 px stroke and, when bottomStroke is valid, a different
// colour along the lower edge (the elevation border of buttons, the underline of inputs).
void paintControlFace(QPainter &painter, const QRectF &rect, const QColor &fill, const QColor &stroke,
                      const QColor &bottomStroke, qreal radius = CONTROL_RADIUS, qreal bottomWidth = 1.0);

// The keyboard focus ring: a 2 px outline just outside the control.
void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius = CONTROL_RADIUS);

// A chevron pointing down (or up when flipped), drawn with the given colour and stroke width.
void paintChevron(QPainter &painter, const QRectF &box, const QColor &color, bool pointsUp = false);

// A soft shadow around a rounded rectangle, drawn into the margin outside it.
void paintShadow(QPainter &painter, const QRectF &rect, qreal radius, qreal spread, const QColor &color);

}  // namespace velmora::fluent
