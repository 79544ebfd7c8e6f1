#pragma once

#include "translations/translations.h"

#include "fluent/overlaydialog.h"

#include <functional>

class QPushButton;

namespace velmora {

class CheckedLineEdit;

namespace fluent {
class CaptionLabel;
class PrimaryPushButton;
class PushButton;
}  // namespace fluent

// Asks for a preset's name: a text box that says, as it is typed, why a name cannot be used,
// and an OK that stays off until it can. User-interface thread only.
class PresetNameDialog final : public fluent::OverlayDialog
{
    Q_OBJECT

public:
    using Check = std::function<QString(const QString &name)>;

    PresetNameDialog(const QString &title, const QString &name, Check check, const Translator &t, QWidget *parent);

    QString name() const;
    CheckedLineEdit *name_field() const { return _field; }
    QPushButton *ok_button() const;
    // The reason shown under the box; empty when the name can be used.
    QString problem() const;

private:
    void _check();

    Check _check_name;
    CheckedLineEdit *_field;
    fluent::CaptionLabel *_reason;
    fluent::PrimaryPushButton *_ok;
    fluent::PushButton *_cancel;
};

}  // namespace velmora
