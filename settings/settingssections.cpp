#include "settings/settingssections.h"

#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/pushbutton.h"
#include "fluent/switchbutton.h"
#include "settingsstore/settingsstore.h"
#include "settings/settingrow.h"
#include "settings/settingscard.h"
#include "settings/settingspage.h"
#include "settings/settingspagecolors.h"
#include "settings/settingssystemactions.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace velmora {

namespace {

using fluent::FluentIcon;

constexpr int COMBO_WIDTH = 160;
constexpr int LINE_EDIT_WIDTH = 220;

QString text(const SettingsSectionContext &context, const char *key)
{
    return context.t(QString::fromLatin1(key), {});
}

SettingsCard *add_section(const SettingsSectionContext &context, const char *title_key)
{
    auto *label = new QLabel(text(context, title_key), context.content);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::Normal));
    label->setStyleSheet(QStringLiteral("color: ") + context.colors.section_text
                         + QStringLiteral("; background: transparent;"));
    context.layout->addSpacing(18);
    context.layout->addWidget(label);
    context.layout->addSpacing(4);
    auto *card = new SettingsCard(context.colors, context.content);
    context.layout->addWidget(card);
    return card;
}

void addRow(const SettingsSectionContext &context, SettingsCard *card, FluentIcon icon, const char *title_key,
            QWidget *control, const char *subtitle_key = nullptr)
{
    const QString subtitle = subtitle_key != nullptr ? text(context, subtitle_key) : QString();
    card->add_row(new SettingRow(icon, text(context, title_key), subtitle, control, context.colors, card));
}

fluent::SwitchButton *new_switch(const char *name, QWidget *parent)
{
    auto *toggle = new fluent::SwitchButton(parent);
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setOnText(QString());
    toggle->setOffText(QString());
    return toggle;
}

// A flag switch that shows the stored flag and writes every change back.
fluent::SwitchButton *flag_switch(SettingKey key, QWidget *parent)
{
    auto *toggle = new_switch(setting_spec(key).name, parent);
    toggle->setChecked(SettingsStore::flag(key));
    QObject::connect(toggle, &fluent::SwitchButton::checkedChanged, toggle,
                     [key](bool on) { SettingsStore::set_flag(key, on); });
    return toggle;
}

// Runs an action once, when the watched widget is first shown; goes with the widget.
class OnFirstShow final : public QObject
{
public:
    OnFirstShow(QWidget *watched, std::function<void()> action)
        : QObject(watched)
        , _action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && _action) {
            watched->removeEventFilter(this);
            deleteLater();
            std::exchange(_action, {})();
        }
        return false;
    }

private:
    std::function<void()> _action;
};

// Off and disabled until the GPU answer arrives; then on only when the flag is stored and a
// discrete GPU exists. Without one the stored flag is left as it is.
fluent::SwitchButton *gpu_switch(const SettingsSectionContext &context, QWidget *parent)
{
    auto *toggle = new_switch("gpu_accel", parent);
    toggle->setEnabled(false);
    // Asked when the switch is first seen, not when the page is built with the window: the
    // answer takes three FFmpeg runs, which at start-up would compete with the first
    // conversions of a batch started at once, and a rebuilt page has the kept answer at once.
    new OnFirstShow(toggle, [ask = context.hooks.ask_discrete_gpu, toggle] {
        ask(toggle, [toggle](bool has_gpu) {
            toggle->setChecked(has_gpu && SettingsStore::flag(SettingKey::GpuAccel));
            toggle->setEnabled(has_gpu);
            QObject::connect(toggle, &fluent::SwitchButton::checkedChanged, toggle,
                             [](bool on) { SettingsStore::set_flag(SettingKey::GpuAccel, on); });
        });
    });
    return toggle;
}

fluent::PushButton *action_button(const SettingsSectionContext &context, const char *key)
{
    auto *button = new fluent::PushButton(text(context, key), context.content);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

}  // namespace

void add_general_section(const SettingsSectionContext &context)
{
    SettingsCard *card = add_section(context, "sec_general");
    addRow(context, card, FluentIcon::SpeedHigh, "gpu_accel", gpu_switch(context, context.content));
    addRow(context, card, FluentIcon::Music, "play_sound", flag_switch(SettingKey::PlaySound, context.content));
    addRow(context, card, FluentIcon::Sync, "overwrite", flag_switch(SettingKey::Overwrite, context.content));
}

void add_encoding_section(const SettingsSectionContext &context)
{
    SettingsCard *card = add_section(context, "sec_encoding");
    auto *encoders = new fluent::ComboBox(context.content);
    encoders->setObjectName(QStringLiteral("preferred_encoder"));
    encoders->setFixedWidth(COMBO_WIDTH);
    encoders->addItems({QStringLiteral("Auto"), QStringLiteral("h264_nvenc"), QStringLiteral("h264_amf"),
                        QStringLiteral("h264_qsv"), QStringLiteral("libx264")});
    // A stored text that is not in the list leaves "Auto" shown; nothing is written for it.
    encoders->setCurrentText(SettingsStore::text(SettingKey::PreferredEncoder));
    QObject::connect(encoders, &QComboBox::currentTextChanged, encoders,
                     [](const QString &encoder) { SettingsStore::set_text(SettingKey::PreferredEncoder, encoder); });
    addRow(context, card, FluentIcon::Code, "gpu_encoder", encoders);
}

void add_naming_section(const SettingsSectionContext &context)
{
    SettingsCard *card = add_section(context, "sec_naming");
    auto *pattern = new fluent::LineEdit(context.content);
    pattern->setObjectName(QStringLiteral("rename_pattern"));
    pattern->setFixedWidth(LINE_EDIT_WIDTH);
    pattern->setPlaceholderText(QStringLiteral("{name}_converted"));
    pattern->setText(SettingsStore::text(SettingKey::RenamePattern));
    // textEdited, not textChanged: only the user's edits are written, every one of them.
    QObject::connect(pattern, &QLineEdit::textEdited, pattern,
                     [](const QString &value) { SettingsStore::set_text(SettingKey::RenamePattern, value); });
    addRow(context, card, FluentIcon::Edit, "rename_pattern", pattern, "rename_hint");
}

void add_system_section(const SettingsSectionContext &context)
{
    SettingsCard *card = add_section(context, "sec_system");
    const Translator t = context.t;

    auto *add = action_button(context, "register_context");
    const auto toggle = context.hooks.toggle_context_menu;
    QObject::connect(add, &QAbstractButton::clicked, add,
                     [add, t, toggle] { on_ctx_clicked(add->window(), t, toggle); });
    addRow(context, card, FluentIcon::Embed, "register_context", add);

    auto *remove = action_button(context, "unregister_context");
    QObject::connect(remove, &QAbstractButton::clicked, remove,
                     [remove, t, toggle] { on_ctx_rm_clicked(remove->window(), t, toggle); });
    addRow(context, card, FluentIcon::RemoveFrom, "unregister_context", remove);

    auto *check = action_button(context, "check_ffmpeg");
    const int timeout_ms = context.hooks.ffmpeg_timeout_ms;
    QObject::connect(check, &QAbstractButton::clicked, check,
                     [check, t, timeout_ms] { check_ffmpeg_status(check->window(), check, t, timeout_ms); });
    addRow(context, card, FluentIcon::DeveloperTools, "check_ffmpeg", check);
}

}  // namespace velmora
