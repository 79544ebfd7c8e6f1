/*
 * Changes only spin box geometry: shared() gives every SpinBox one proxy style, whose
 * subControlRect places the edit field and two side-by-side step buttons; other controls and
 * sub-controls fall through to the base style.
 */
#include "fluent/spinboxstyle.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyleOptionComplex>

namespace velmora::fluent {

SpinBoxStyle::SpinBoxStyle() = default;

SpinBoxStyle *SpinBoxStyle::shared()
{
    // The QPointer turns null if the instance is destroyed along with the application object, and
    // the next call then makes a new one.
    static QPointer<SpinBoxStyle> style;
    if (style.isNull()) {
        style = new SpinBoxStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QRect SpinBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                   const QWidget *widget) const
{
    if (control != CC_SpinBox) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QRect frame = option->rect;
    // Example: a frame from x 0 to 119 gives an edit field from 10 to 59, a down button from 61 to
    // 88 and an up button from 89 to 116, each button 3 px in from top and bottom.
    const int buttons = 2 * BUTTON_WIDTH + 4;
    switch (subControl) {
    case SC_SpinBoxFrame:
        return frame;
    case SC_SpinBoxEditField:
        return frame.adjusted(10, 1, -buttons, -2);
    case SC_SpinBoxUp:
        return QRect(frame.right() - BUTTON_WIDTH - 2, frame.top() + 3, BUTTON_WIDTH, frame.height() - 6);
    case SC_SpinBoxDown:
        return QRect(frame.right() - 2 * BUTTON_WIDTH - 2, frame.top() + 3, BUTTON_WIDTH, frame.height() - 6);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

}  // namespace velmora::fluent
