/*
 * Paints the combo itself: the themed face, the current item's icon and text (or the placeholder
 * when the index is -1), a chevron, and a focus ring only after Tab or Backtab focus. The
 * accessible name is refreshed from fallbackName on Show, on ToolTipChange and on every paint. The
 * item delegate is created lazily on the first showPopup.
 */
#include "fluent/combobox.h"

#include "fluent/accessiblename.h"
#include "fluent/comboitemdelegate.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace velmora::fluent {

namespace {

// HEIGHT fixes the height in both size hints; PADDING and CHEVRON place the text and the arrow in
// paintEvent.
constexpr int HEIGHT = 32;
constexpr int PADDING = 11;
constexpr int CHEVRON = 12;

}  // namespace

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setAttribute(Qt::WA_Hover);
    repaintOnThemeChange(this);
}

void ComboBox::showPopup()
{
    // Setting a delegate makes the list's popup, a dozen widgets, at once: a file list holds
    // hundreds of these lists and opens few of them.
    if (!_delegate_set) {
        _delegate_set = true;
        // The flag makes sure each combo gets one delegate. The delegate's parent is this combo,
        // which it reads back to mark the current entry.
        setItemDelegate(new ComboItemDelegate(this));
    }
    QComboBox::showPopup();
}

QSize ComboBox::sizeHint() const
{
    return {QComboBox::sizeHint().width() + 8, HEIGHT};
}

QSize ComboBox::minimumSizeHint() const
{
    return {QComboBox::minimumSizeHint().width(), HEIGHT};
}

QString ComboBox::fallbackName() const
{
    // Preference order: placeholder text, then tooltip, then the current text.
    if (!placeholderText().isEmpty()) {
        return placeholderText();
    }
    return toolTip().isEmpty() ? currentText() : toolTip();
}

void ComboBox::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, fallbackName());
    const ColorTokens &t = tokens();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    if (!enabled) {
        paintControlFace(painter, rect(), t.controlFillDisabled, t.controlStroke, QColor());
    } else {
        paintControlFace(painter, rect(), underMouse() ? t.controlFillHover : t.controlFill, t.controlStroke,
                         t.controlStrokeBottom);
    }

    int x = PADDING;
    const QIcon shownIcon = currentIndex() >= 0 ? itemIcon(currentIndex()) : QIcon();
    if (!shownIcon.isNull()) {
        const QSize size = iconSize();
        shownIcon.paint(&painter, QRect(QPoint(x, (height() - size.height()) / 2), size), Qt::AlignCenter,
                        enabled ? QIcon::Normal : QIcon::Disabled);
        x += size.width() + 8;
    }
    const bool showsPlaceholder = currentIndex() < 0;
    const QString shown = showsPlaceholder ? placeholderText() : currentText();
    // The text width leaves room for the right padding, the chevron and an 8 px gap. For example,
    // a 200 px combo with no icon gives 200 - 11 - 11 - 12 - 8 = 158 px before eliding.
    const QRect textRect(x, 0, width() - x - PADDING - CHEVRON - 8, height());
    painter.setPen(!enabled ? t.textDisabled : showsPlaceholder ? t.textSecondary : t.text);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width()));
    const QRectF chevron(width() - PADDING - CHEVRON, (height() - CHEVRON) / 2.0, CHEVRON, CHEVRON);
    paintChevron(painter, chevron, enabled ? t.textSecondary : t.textDisabled);
    if (hasFocus() && _keyboardFocus) {
        paintFocusRing(painter, rect());
    }
}

void ComboBox::focusInEvent(QFocusEvent *event)
{
    // Only keyboard focus shows the ring, and it stays when the list's pop-up hands the focus
    // back; a click should not leave one behind.
    if (event->reason() != Qt::PopupFocusReason) {
        // A mouse click sets the flag false, so clicking clears the ring. A pop-up handing focus
        // back leaves the flag as it was.
        _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }
    QComboBox::focusInEvent(event);
}

bool ComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ToolTipChange) {
        refreshAccessibleName(this, fallbackName());
    }
    return QComboBox::event(event);
}

}  // namespace velmora::fluent
