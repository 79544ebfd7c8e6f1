/*
 * Replaces QProgressBar painting with a 1 px track centred vertically and a rounded accent bar at
 * most 3 px thick. Text is hidden and the range starts at 0 to 100.
 */
#include "fluent/progressbar.h"

#include "fluent/accessiblename.h"
#include "fluent/theme.h"

#include <QPainter>

namespace velmora::fluent {

ProgressBar::ProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    repaintOnThemeChange(this);
}

QSize ProgressBar::sizeHint() const
{
    return {120, 4};
}

QSize ProgressBar::minimumSizeHint() const
{
    return {16, 3};
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, toolTip().isEmpty() ? tr("Progress") : toolTip());
    const ColorTokens &t = tokens();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // On a 4 px high bar the bar is 3 px thick with top at 0.5.
    const qreal barHeight = qMin<qreal>(height(), 3.0);
    const qreal top = (height() - barHeight) / 2.0;
    painter.setBrush(t.strongFill);
    painter.drawRoundedRect(QRectF(0, height() / 2.0 - 0.5, width(), 1.0), 0.5, 0.5);

    const int range = maximum() - minimum();
    qreal start = 0;
    qreal length = 0;
    // An empty or reversed range draws a fixed segment from 35% to 65% of the width.
    if (range <= 0) {
        start = width() * 0.35;
        length = width() * 0.3;
    } else {
        // The fraction is clamped to 0..1; with range 0..100, value 25 and width 120 the bar is 30
        // px, starting at 90 when inverted.
        length = width() * qBound(0.0, static_cast<qreal>(value() - minimum()) / range, 1.0);
        if (invertedAppearance()) {
            start = width() - length;
        }
    }
    // At zero progress only the track is drawn.
    if (length <= 0) {
        return;
    }
    painter.setBrush(isEnabled() ? t.accent : t.accentDisabled);
    // Width is at least the bar thickness, so a tiny value still shows a round dot.
    painter.drawRoundedRect(QRectF(start, top, qMax(length, barHeight), barHeight), barHeight / 2, barHeight / 2);
}

}  // namespace velmora::fluent
