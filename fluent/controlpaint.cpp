/*
 * Painting helpers shared by the kit's controls. Each helper saves and restores the painter, so
 * the caller's pen, brush and hints are left as they were. paintControlFace draws the rounded face
 * and an optional lower band. paintFocusRing draws a 2 px ring in the text colour, paintChevron
 * draws a three-point polyline, and paintShadow draws fading rings that grow outward.
 */
#include "fluent/controlpaint.h"

#include "fluent/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::fluent {

void paintControlFace(QPainter &painter, const QRectF &rect, const QColor &fill, const QColor &stroke,
                      const QColor &bottomStroke, qreal radius, qreal bottomWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1 px stroke on whole pixels rather than across two.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(stroke.isValid() ? QPen(stroke, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, radius, radius);
    if (bottomStroke.isValid()) {
        // Only the lower band of the outline changes colour, as the light falls from above.
        QPainterPath outline;
        outline.addRoundedRect(rect, radius, radius);
        QPainterPath insideBand;
        insideBand.addRoundedRect(rect.adjusted(0, 0, 0, -bottomWidth), radius, radius);
        // Taking away the same shape raised by bottomWidth leaves a strip along the bottom edge,
        // bottomWidth thick in the middle and thinning up the rounded corners. Intersecting with
        // the lower half keeps none of it above the centre.
        QPainterPath band = outline.subtracted(insideBand);
        QPainterPath lowerHalf;
        lowerHalf.addRect(QRectF(rect.left(), rect.center().y(), rect.width(), rect.height() / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(bottomStroke);
        painter.drawPath(band.intersected(lowerHalf));
    }
    painter.restore();
}

void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(tokens().text, 2.0));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

void paintChevron(QPainter &painter, const QRectF &box, const QColor &color, bool pointsUp)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The size follows the shorter side: a 12×12 box gives a half-width of 3.6 and a half-height
    // of 1.8.
    const qreal halfWidth = qMin(box.width(), box.height()) * 0.3;
    const qreal halfHeight = halfWidth * 0.5;
    const QPointF centre = box.center();
    // Flipping the sign of tip puts the middle point above the two outer points, so the chevron
    // points up.
    const qreal tip = pointsUp ? -halfHeight : halfHeight;
    const QPointF points[] = {centre + QPointF(-halfWidth, -tip), centre + QPointF(0, tip),
                              centre + QPointF(halfWidth, -tip)};
    painter.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points, 3);
    painter.restore();
}

void paintShadow(QPainter &painter, const QRectF &rect, qreal radius, qreal spread, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // There is one 1 px ring per pixel of spread. Spread 4 gives rings 0.5, 1.5, 2.5 and 3.5 px
    // out, with alpha scaled by 1, 0.5625, 0.25 and 0.0625, each times 2/4.
    const int steps = qMax(1, static_cast<int>(spread));
    for (int step = 0; step < steps; ++step) {
        QColor layer = color;
        const qreal fade = 1.0 - static_cast<qreal>(step) / steps;
        layer.setAlphaF(color.alphaF() * fade * fade / steps * 2.0);
        painter.setPen(QPen(layer, 1.0));
        const qreal grow = step + 0.5;
        // Each ring sits 1 px lower than centred, so more of the shadow shows below the shape than
        // above it.
        painter.drawRoundedRect(rect.adjusted(-grow, -grow + 1, grow, grow + 1), radius + grow, radius + grow);
    }
    painter.restore();
}

}  // namespace velmora::fluent
