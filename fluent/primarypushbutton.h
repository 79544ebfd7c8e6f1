#pragma once

#include "fluent/pushbutton.h"

namespace velmora::fluent {

// The main action of a page or dialog, filled with the theme colour.
class PrimaryPushButton final : public PushButton
{
    Q_OBJECT

public:
    explicit PrimaryPushButton(QWidget *parent);
    PrimaryPushButton(const QString &text, QWidget *parent);
    PrimaryPushButton(const QIcon &icon, const QString &text, QWidget *parent);
};

}  // namespace velmora::fluent
