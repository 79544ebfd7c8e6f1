/*
 * Draws a line edit that, while it holds a problem text, paints an error-coloured outline over the
 * usual control and shows that text as its tooltip and accessible description; an empty reason
 * clears all three.
 */
#include "rows/checkedlineedit.h"

#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QPainter>

namespace velmora {

namespace {

constexpr qreal PROBLEM_LINE_WIDTH = 2.0;

}  // namespace

CheckedLineEdit::CheckedLineEdit(QWidget *parent)
    : fluent::LineEdit(parent)
{
}

void CheckedLineEdit::set_problem(const QString &reason)
{
    // Setting the same reason again causes no repaint and no tooltip reset.
    if (reason == _problem) {
        return;
    }
    _problem = reason;
    setToolTip(reason);
    setAccessibleDescription(reason);
    update();
}

void CheckedLineEdit::paintEvent(QPaintEvent *event)
{
    fluent::LineEdit::paintEvent(event);
    if (_problem.isEmpty()) {
        return;
    }
    const QColor error = fluent::tokens().errorIcon;
    QPainter painter(this);
    // Drawn after the base paint with a transparent fill, so only the outline, PROBLEM_LINE_WIDTH
    // pixels wide, covers the control's own border.
    fluent::paintControlFace(painter, rect(), Qt::transparent, error, error, fluent::CONTROL_RADIUS,
                             PROBLEM_LINE_WIDTH);
}

}  // namespace velmora
