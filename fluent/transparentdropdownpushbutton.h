#pragma once

#include "fluent/pushbutton.h"

namespace velmora::fluent {

// A borderless button with a chevron that opens its menu (QPushButton::setMenu) below it;
// used for the menu bar's theme and language choices.
class TransparentDropDownPushButton final : public PushButton
{
    Q_OBJECT

public:
    explicit TransparentDropDownPushButton(QWidget *parent);
    TransparentDropDownPushButton(const QIcon &icon, const QString &text, QWidget *parent);
};

}  // namespace velmora::fluent
