/*
 * Primary-kind push buttons: each constructor forwards to PushButton's protected kind constructor
 * with ButtonKind::Primary, so the accent face is painted; omitted icon or text become null or
 * empty.
 */
#include "fluent/primarypushbutton.h"

namespace velmora::fluent {

PrimaryPushButton::PrimaryPushButton(QWidget *parent)
    : PushButton(ButtonKind::Primary, QIcon(), QString(), parent)
{
}

PrimaryPushButton::PrimaryPushButton(const QString &text, QWidget *parent)
    : PushButton(ButtonKind::Primary, QIcon(), text, parent)
{
}

PrimaryPushButton::PrimaryPushButton(const QIcon &icon, const QString &text, QWidget *parent)
    : PushButton(ButtonKind::Primary, icon, text, parent)
{
}

}  // namespace velmora::fluent
