/*
 * A frameless text box whose face is painted by the class itself: the constructor makes Qt's own
 * background see-through, and paintEvent paints a face for the current state before QLineEdit
 * draws the text and cursor on top. The accessible name follows the placeholder, or the tooltip
 * when there is no placeholder. It is refreshed on each paint, on show and when the tooltip
 * changes.
 */
#include "fluent/lineedit.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QEvent>
#include <QPainter>

namespace velmora::fluent {

namespace {

// Both size hints use this fixed height.
constexpr int HEIGHT = 33;

}  // namespace

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(8, 0, 8, 0);
    // Hover events make the widget repaint on enter and leave, so the underMouse() fill follows
    // the pointer.
    setAttribute(Qt::WA_Hover);
    // Qt's own panel stays see-through; the face is painted here. Under a window style sheet
    // Qt fills line edits with the palette's base colour unless told otherwise.
    QPalette transparentBase = palette();
    transparentBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparentBase);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    repaintOnThemeChange(this);
}

QSize LineEdit::sizeHint() const
{
    return {QLineEdit::sizeHint().width() + 16, HEIGHT};
}

QSize LineEdit::minimumSizeHint() const
{
    return {QLineEdit::minimumSizeHint().width() + 16, HEIGHT};
}

void LineEdit::paintEvent(QPaintEvent *event)
{
    // Recomputed on each paint, so a changed placeholder is picked up the next time the box
    // paints.
    refreshAccessibleName(this, placeholderText().isEmpty() ? toolTip() : placeholderText());
    {
        const ColorTokens &t = tokens();
        QPainter painter(this);
        // Disabled takes precedence, then focus with a 2 px accent underline, then the hover or
        // resting fill.
        if (!isEnabled()) {
            paintControlFace(painter, rect(), t.controlFillDisabled, t.controlStroke, QColor());
        } else if (hasFocus()) {
            paintControlFace(painter, rect(), t.inputFillFocused, t.controlStroke, t.accent, CONTROL_RADIUS, 2.0);
        } else {
            paintControlFace(painter, rect(), underMouse() ? t.inputFillHover : t.inputFill, t.controlStroke,
                             t.inputUnderline);
        }
    }
    // The painter above is scoped so it is destroyed before QLineEdit opens its own painter; a
    // widget takes only one active painter at a time.
    QLineEdit::paintEvent(event);
}

bool LineEdit::event(QEvent *event)
{
    // The tooltip stands in for the name when there is no placeholder, so a tooltip change also
    // refreshes it.
    if (event->type() == QEvent::Show || event->type() == QEvent::ToolTipChange) {
        refreshAccessibleName(this, placeholderText().isEmpty() ? toolTip() : placeholderText());
    }
    return QLineEdit::event(event);
}

}  // namespace velmora::fluent
