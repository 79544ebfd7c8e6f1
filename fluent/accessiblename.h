#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace velmora::fluent {

// Gives a control the name screen readers (and automated checks) find it by, unless its
// owner has set one: kit widgets call this whenever what they show may have changed. A name
// set by the owner with setAccessibleName() is never replaced.
void refreshAccessibleName(QWidget *widget, const QString &fallback);

// What a button shows: its text without the mnemonic '&', else its tooltip, else what its
// icon stands for.
QString buttonDisplayName(const QAbstractButton *button);

}  // namespace velmora::fluent
