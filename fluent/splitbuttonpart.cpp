/*
 * Builds each half of a split button on PushButton's primary face: the constructor picks the
 * joined edge and whether a chevron shows, and the arrow half adds a fixed 32 px width and a
 * divider along its joined edge.
 */
#include "fluent/splitbuttonpart.h"

#include "fluent/theme.h"

#include <QPainter>

namespace velmora::fluent {

SplitButtonPart::SplitButtonPart(Role role, QWidget *parent)
    : PushButton(ButtonKind::Primary, QIcon(), QString(), parent)
    , _role(role)
{
    setJoinedEdges(role == Role::Main ? Qt::RightEdge : Qt::LeftEdge);
    setShowsChevron(role == Role::Arrow);
}

QSize SplitButtonPart::sizeHint() const
{
    if (_role == Role::Arrow) {
        return {32, PushButton::sizeHint().height()};
    }
    return PushButton::sizeHint();
}

void SplitButtonPart::paintEvent(QPaintEvent *event)
{
    PushButton::paintEvent(event);
    if (_role != Role::Arrow) {
        return;
    }
    // The divider between the halves, in the text colour of the accent face.
    QPainter painter(this);
    QColor line = isEnabled() ? tokens().textOnAccent : tokens().textOnAccentDisabled;
    line.setAlpha(70);
    // One pixel wide at the arrow half's left edge, stopping 6 px short of top and bottom.
    painter.fillRect(QRect(0, 6, 1, height() - 12), line);
}

}  // namespace velmora::fluent
