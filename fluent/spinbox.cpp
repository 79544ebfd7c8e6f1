/*
 * Paints a number box as a rounded face whose fill and underline show the disabled, focused or
 * hovered state, then draws up and down chevrons in the button areas laid out by SpinBoxStyle. The
 * embedded line edit still draws the text. Hover movement triggers repaints so the button
 * highlight follows the pointer from one button to the other.
 */
#include "fluent/spinbox.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/icons.h"
#include "fluent/spinboxstyle.h"
#include "fluent/theme.h"

#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>

namespace velmora::fluent {

namespace {

constexpr int HEIGHT = 33;

}  // namespace

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setStyle(SpinBoxStyle::shared());
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // A transparent Base lets the painted face show through the line edit, which fills its
    // background with that role.
    QPalette transparentBase = palette();
    transparentBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparentBase);
    repaintOnThemeChange(this);
}

QSize SpinBox::sizeHint() const
{
    // The width grows by two buttons so the text field keeps its room beside them; the height is
    // fixed at 33 whatever the font.
    return {QSpinBox::sizeHint().width() + 2 * SpinBoxStyle::BUTTON_WIDTH, HEIGHT};
}

QSize SpinBox::minimumSizeHint() const
{
    return {QSpinBox::minimumSizeHint().width() + 2 * SpinBoxStyle::BUTTON_WIDTH, HEIGHT};
}

void SpinBox::paintEvent(QPaintEvent *)
{
    // Refreshed on every paint so the name follows tooltip changes; it is "Number" while there is
    // no tooltip.
    refreshAccessibleName(this, toolTip().isEmpty() ? tr("Number") : toolTip());
    const ColorTokens &t = tokens();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Typing focus sits in the embedded line edit, so focus there counts as focus too.
    const bool focused = hasFocus() || (lineEdit() != nullptr && lineEdit()->hasFocus());
    if (!enabled) {
        paintControlFace(painter, rect(), t.controlFillDisabled, t.controlStroke, QColor());
    } else if (focused) {
        paintControlFace(painter, rect(), t.inputFillFocused, t.controlStroke, t.accent, CONTROL_RADIUS, 2.0);
    } else {
        paintControlFace(painter, rect(), underMouse() ? t.inputFillHover : t.inputFill, t.controlStroke,
                         t.inputUnderline);
    }

    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // A paint event carries no pointer position, so the cursor is read globally and mapped into
    // the widget.
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const struct
    {
        QStyle::SubControl control;
        FluentIcon icon;
        bool possible;
    } buttons[] = {
        {QStyle::SC_SpinBoxUp, FluentIcon::ChevronUp, (stepEnabled() & StepUpEnabled) != 0},
        {QStyle::SC_SpinBoxDown, FluentIcon::ChevronDown, (stepEnabled() & StepDownEnabled) != 0},
    };
    for (const auto &button : buttons) {
        const QRect area = style()->subControlRect(QStyle::CC_SpinBox, &option, button.control, this);
        // A button that cannot step, such as up at the maximum, gets no hover fill and a disabled
        // icon.
        const bool active = enabled && button.possible;
        if (active && underMouse() && area.contains(cursor)) {
            paintControlFace(painter, area, t.subtleFillHover, Qt::transparent, QColor(), 4);
        }
        const QRect glyph(area.center() - QPoint(6, 6), QSize(12, 12));
        fluent::icon(button.icon).paint(&painter, glyph, Qt::AlignCenter, active ? QIcon::Normal : QIcon::Disabled);
    }
}

bool SpinBox::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove) {
        // Painting depends on which button holds the cursor, so every move inside the widget must
        // repaint.
        update();
    }
    return QSpinBox::event(event);
}

}  // namespace velmora::fluent
