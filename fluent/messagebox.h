#pragma once

#include "fluent/overlaydialog.h"

namespace velmora::fluent {

class PrimaryPushButton;
class PushButton;

// A modal message: a title, a text (long texts scroll and can be selected and copied), a
// confirming button and a cancel button. exec() gives Accepted for the confirming button,
// Rejected for cancel and Escape. Hide the cancel button to leave only the confirming one.
class MessageBox final : public OverlayDialog
{
    Q_OBJECT

public:
    MessageBox(const QString &title, const QString &content, QWidget *parent);

    PrimaryPushButton *yesButton() const { return _yes; }
    PushButton *cancelButton() const { return _cancel; }
    void setCancelButtonHidden(bool hidden);

private:
    PrimaryPushButton *_yes;
    PushButton *_cancel;
};

}  // namespace velmora::fluent
