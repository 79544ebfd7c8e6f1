/*
 * Builds a borderless PushButton of the Transparent kind with its chevron shown; the parent-only
 * constructor delegates with an empty icon and text.
 */
#include "fluent/transparentdropdownpushbutton.h"

namespace velmora::fluent {

TransparentDropDownPushButton::TransparentDropDownPushButton(QWidget *parent)
    : TransparentDropDownPushButton(QIcon(), QString(), parent)
{
}

TransparentDropDownPushButton::TransparentDropDownPushButton(const QIcon &icon, const QString &text, QWidget *parent)
    : PushButton(ButtonKind::Transparent, icon, text, parent)
{
    setShowsChevron(true);
}

}  // namespace velmora::fluent
