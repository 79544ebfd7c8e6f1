/*
 * Builds the preset-name dialog: a heading, a caption tied to a checked text field, a reason
 * label, and OK and Cancel buttons. Every edit runs _check(). It asks the caller's Check for a
 * problem text, marks the field with it, shows or hides the reason, and enables OK only when there
 * is no problem. name() hands back the accepted text trimmed.
 */
#include "rows/presetnamedialog.h"

#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/primarypushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/titlelabel.h"
#include "rows/checkedlineedit.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int NAME_DIALOG_WIDTH = 400;

}  // namespace

PresetNameDialog::PresetNameDialog(const QString &title, const QString &name, Check check, const Translator &t,
                                   QWidget *parent)
    : OverlayDialog(title, parent)
    , _check_name(std::move(check))
    , _field(new CheckedLineEdit(this))
    , _reason(new fluent::CaptionLabel(this))
    , _ok(new fluent::PrimaryPushButton(t(QStringLiteral("ok"), {}), this))
    , _cancel(new fluent::PushButton(t(QStringLiteral("cancel"), {}), this))
{
    auto *heading = new fluent::TitleLabel(title, this);
    heading->setWordWrap(true);
    bodyLayout()->addWidget(heading);
    auto *caption = new fluent::BodyLabel(t(QStringLiteral("preset_name"), {}), this);
    caption->setBuddy(_field);
    bodyLayout()->addWidget(caption);
    _field->setObjectName(QStringLiteral("preset_name"));
    // The caption's trailing colon is dropped for the accessible name, so "Name: " becomes "Name".
    QString field_name = caption->text().trimmed();
    if (field_name.endsWith(QLatin1Char(':'))) {
        field_name.chop(1);
    }
    _field->setAccessibleName(field_name);
    _field->setText(name);
    bodyLayout()->addWidget(_field);
    _reason->setObjectName(QStringLiteral("preset_name_reason"));
    _reason->setWordWrap(true);
    bodyLayout()->addWidget(_reason);

    _ok->setObjectName(QStringLiteral("ok"));
    _ok->setDefault(true);
    _cancel->setObjectName(QStringLiteral("cancel"));
    footerLayout()->addWidget(_ok, 1);
    footerLayout()->addWidget(_cancel, 1);
    // Adds SHADOW_MARGIN on each side to the body width of NAME_DIALOG_WIDTH.
    setFixedWidth(NAME_DIALOG_WIDTH + 2 * SHADOW_MARGIN);
    setAccessibleName(title);

    connect(_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(_field, &QLineEdit::textChanged, this, &PresetNameDialog::_check);
    // setText above ran before this connection existed, so the starting name is judged here and OK
    // starts in the matching state.
    _check();
    // Selecting the whole name lets the first keystroke replace it.
    _field->selectAll();
    _field->setFocus();
}

QPushButton *PresetNameDialog::ok_button() const
{
    return _ok;
}

QString PresetNameDialog::name() const
{
    return _field->text().trimmed();
}

QString PresetNameDialog::problem() const
{
    return _field->problem();
}

void PresetNameDialog::_check()
{
    // The check gets the untrimmed text, while name() returns it trimmed; with no check set, every
    // name passes.
    const QString problem = _check_name ? _check_name(_field->text()) : QString();
    _field->set_problem(problem);
    _reason->setText(problem);
    _reason->setVisible(!problem.isEmpty());
    _ok->setEnabled(problem.isEmpty());
}

}  // namespace velmora
