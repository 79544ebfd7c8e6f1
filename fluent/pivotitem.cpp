#include "fluent/pivotitem.h"

#include "fluent/accessiblename.h"
#include "fluent/theme.h"

#include <QPainter>

namespace velmora::fluent {

namespace {

constexpr int PADDING = 12;
constexpr int INDICATOR_WIDTH = 16;
constexpr int INDICATOR_HEIGHT = 3;

}  // namespace

PivotItem::PivotItem(const QString &routeKey, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , _routeKey(routeKey)
{
    setText(text);
    setCheckable(true);
    setAutoExclusive(false);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    repaintOnThemeChange(this);
}

QSize PivotItem::sizeHint() const
{
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    // Wide enough for the bold current look, so choosing a tab never shifts the others.
    return {QFontMetrics(bold).horizontalAdvance(text()) + 2 * PADDING, 36};
}

QSize PivotItem::minimumSizeHint() const
{
    return sizeHint();
}

void PivotItem::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, buttonDisplayName(this));
    const ColorTokens &t = tokens();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (enabled && underMouse() && !isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? t.subtleFillPressed : t.subtleFillHover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 4, -2, -6), 4, 4);
    }
    QFont textFont = font();
    if (isChecked()) {
        textFont.setWeight(QFont::DemiBold);
    }
    painter.setFont(textFont);
    painter.setPen(!enabled ? t.textDisabled : isChecked() || underMouse() ? t.text : t.textSecondary);
    painter.drawText(rect().adjusted(0, 0, 0, -INDICATOR_HEIGHT), Qt::AlignCenter, text());
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? t.accentText : t.textDisabled);
        const QRectF indicator((width() - INDICATOR_WIDTH) / 2.0, height() - INDICATOR_HEIGHT - 1.0, INDICATOR_WIDTH,
                               INDICATOR_HEIGHT);
        painter.drawRoundedRect(indicator, 1.5, 1.5);
    }
}

}  // namespace velmora::fluent
