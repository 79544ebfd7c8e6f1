/*
 * Turns mouse presses on a watched widget into a replaceable callback. It installs itself as that
 * widget's event filter, parented to the widget.
 */
#include "rows/pressfilter.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

PressFilter::PressFilter(QWidget *target, Action action)
    : QObject(target)
    , _action(std::move(action))
{
    target->installEventFilter(this);
}

void PressFilter::set_action(Action action)
{
    _action = std::move(action);
}

bool PressFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (_action && event->type() == QEvent::MouseButtonPress) {
        // A copy: the action may replace itself.
        const Action action = _action;
        action();
        // Returning true swallows the press, so the widget never receives it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
