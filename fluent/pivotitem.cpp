/*
 * Draws one Pivot tab and gives screen readers their view of the tab strip. PivotItem is a
 * checkable button that is not auto-exclusive, so the owning Pivot alone keeps one tab checked
 * through its toggled handler. An accessibility factory, installed once per process, maps the two
 * class names to interfaces: a PageTab whose selected and checked states mirror isChecked() and
 * whose press and toggle actions only ever check the tab, and a plain PageTabList for the strip.
 * Painting draws a hover face for non-current tabs, the text, the current tab's accent indicator
 * and the keyboard focus ring.
 */
#include "fluent/pivotitem.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>

namespace velmora::fluent {

namespace {

// Horizontal padding on each side of the text in sizeHint().
constexpr int PADDING = 12;
constexpr int INDICATOR_WIDTH = 16;
// The indicator is a 16 by 3 bar; the text rectangle is shortened by its height so the caption
// centres above it.
constexpr int INDICATOR_HEIGHT = 3;

// A tab, not a push button: its selected state is the item's checked state, and both of the
// actions a screen reader offers choose it (a plain checkable button's toggle would check it
// beside the current tab without a click).
class PivotItemAccessible final : public QAccessibleWidget
{
public:
    explicit PivotItemAccessible(PivotItem *item)
        : QAccessibleWidget(item, QAccessible::PageTab)
    {
    }

    // With no accessible name set on the widget, the name falls back to buttonDisplayName(); every
    // other text kind comes from Qt.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && item()->accessibleName().isEmpty()) {
            return buttonDisplayName(item());
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        // Both selected and checked follow isChecked(), so only the tab the Pivot keeps checked
        // reports itself selected.
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.checkable = true;
        state.selected = item()->isChecked();
        state.checked = item()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled tab offers only the base actions; its own press and toggle come first when
        // enabled.
        if (item()->isEnabled()) {
            names << pressAction() << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Both actions only check the tab, never uncheck it; on the current tab setChecked(true)
        // changes nothing, so no toggled signal reaches the Pivot.
        if (action == pressAction() || action == toggleAction()) {
            if (item()->isEnabled()) {
                item()->setChecked(true);
            }
            // Handled here even when disabled, so the action does not reach the base class.
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the factory creates this interface only for PivotItem objects.
    PivotItem *item() const { return static_cast<PivotItem *>(widget()); }
};

QAccessibleInterface *pivotAccessible(const QString &className, QObject *object)
{
    // Returning null leaves the object to the other installed factories or Qt's defaults.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    // These strings must equal the fully qualified meta-object class names; renaming the class or
    // namespace stops the match.
    if (className == QLatin1String("velmora::fluent::PivotItem")) {
        return new PivotItemAccessible(static_cast<PivotItem *>(object));
    }
    if (className == QLatin1String("velmora::fluent::Pivot")) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::PageTabList);
    }
    return nullptr;
}

}  // namespace

void installPivotAccessibility()
{
    // A function-local static is initialised once, thread-safely, so calls from every Pivot and
    // PivotItem constructor install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(pivotAccessible);
        return true;
    }();
    Q_UNUSED(installed)
}

PivotItem::PivotItem(const QString &routeKey, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , _routeKey(routeKey)
{
    setText(text);
    setCheckable(true);
    // Exclusivity is left to the Pivot, which also keeps the current tab checked when it is
    // unchecked.
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    // Hover attribute makes entering and leaving repaint, so the underMouse() face and colour
    // update.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Installed here too, so a PivotItem built before any Pivot still gets its interface.
    installPivotAccessibility();
    repaintOnThemeChange(this);
}

QSize PivotItem::sizeHint() const
{
    // Example: a caption 40 px wide in the demi-bold font gives a hint of 40 + 24 = 64 by 36.
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    // Wide enough for the bold current look, so choosing a tab never shifts the others.
    return {QFontMetrics(bold).horizontalAdvance(text()) + 2 * PADDING, 36};
}

QSize PivotItem::minimumSizeHint() const
{
    // Equal to the preferred size, so a layout never squeezes a tab below its caption width.
    return sizeHint();
}

void PivotItem::focusInEvent(QFocusEvent *event)
{
    // Only keyboard focus shows the ring; a click should not leave one behind.
    _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void PivotItem::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, buttonDisplayName(this));
    const ColorTokens &t = tokens();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only an enabled, non-current tab under the pointer gets a face; inset 2 px at the sides, 4
    // at the top and 6 at the bottom, on a 64 by 36 tab it spans x 2 to 62 and y 4 to 30.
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
    // Disabled text is dimmed; the current or hovered tab uses the main text colour, others the
    // secondary one.
    painter.setPen(!enabled ? t.textDisabled : isChecked() || underMouse() ? t.text : t.textSecondary);
    painter.drawText(rect().adjusted(0, 0, 0, -INDICATOR_HEIGHT), Qt::AlignCenter, text());
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? t.accentText : t.textDisabled);
        // Centred horizontally and 1 px above the bottom: on a 64 by 36 tab the bar starts at x 24
        // and spans y 32 to 35.
        const QRectF indicator((width() - INDICATOR_WIDTH) / 2.0, height() - INDICATOR_HEIGHT - 1.0, INDICATOR_WIDTH,
                               INDICATOR_HEIGHT);
        painter.drawRoundedRect(indicator, 1.5, 1.5);
    }
    // The ring shows only after Tab or Backtab focus, as recorded in focusInEvent.
    if (hasFocus() && _keyboardFocus) {
        // Inside the hover face's bounds, clear of the current tab's indicator.
        paintFocusRing(painter, QRectF(rect()).adjusted(1, 3, -1, -5));
    }
}

}  // namespace velmora::fluent
