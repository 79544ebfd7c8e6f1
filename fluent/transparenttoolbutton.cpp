/*
 * Paints an auto-raise, icon-only tool button from the current theme tokens: no face until
 * hovered, pressed or checked, a centred icon dimmed while pressed, and a focus ring only after
 * keyboard focus. focusInEvent records how focus arrived, for paintEvent to read. The accessible
 * name is recomputed at construction, on each paint, on tooltip changes and on show.
 */
#include "fluent/transparenttoolbutton.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace velmora::fluent {

TransparentToolButton::TransparentToolButton(QWidget *parent)
    : TransparentToolButton(QIcon(), parent)
{
}

TransparentToolButton::TransparentToolButton(FluentIcon role, QWidget *parent)
    : TransparentToolButton(fluent::icon(role), parent)
{
}

TransparentToolButton::TransparentToolButton(const QIcon &icon, QWidget *parent)
    : QToolButton(parent)
{
    setIcon(icon);
    setIconSize(QSize(16, 16));
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
    repaintOnThemeChange(this);
    refreshAccessibleName(this, buttonDisplayName(this));
}

QSize TransparentToolButton::sizeHint() const
{
    return {32, 32};
}

void TransparentToolButton::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, buttonDisplayName(this));
    const ColorTokens &t = tokens();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // A checked button keeps the hover fill, pressing takes priority over both, and a disabled
    // button gets no face at all.
    if (enabled && (isDown() || underMouse() || isChecked())) {
        const QColor fill = isDown() ? t.subtleFillPressed : t.subtleFillHover;
        paintControlFace(painter, rect(), fill, Qt::transparent, QColor());
    }
    const QSize size = iconSize().boundedTo(this->size());
    // Centred, so a 16×16 icon on the 32×32 size hint sits at (8, 8); boundedTo keeps the icon
    // inside a button smaller than its icon size.
    const QRect iconRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    // A pressed button dims its icon a little, as Windows does.
    painter.setOpacity(enabled && isDown() ? 0.7 : 1.0);
    icon().paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    painter.setOpacity(1.0);
    if (hasFocus() && _keyboardFocus) {
        paintFocusRing(painter, rect());
    }
}

bool TransparentToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::Show) {
        refreshAccessibleName(this, buttonDisplayName(this));
    }
    return QToolButton::event(event);
}

void TransparentToolButton::focusInEvent(QFocusEvent *event)
{
    // Reset on every focus-in, so focus gained by a click after a Tab hides the ring again.
    _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QToolButton::focusInEvent(event);
}

}  // namespace velmora::fluent
