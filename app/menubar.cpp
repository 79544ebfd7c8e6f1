/*
 * Builds the menu bar row from three drop-down buttons (theme, language and presets) and two tool
 * buttons. Each entry or click forwards to a callback copied out of MenuBarActions, and does
 * nothing when that callback is empty. Theme and language entries are exclusive checkable choices,
 * and the current one shows the Accept icon in place of its own. Each menu is reparented to its
 * button, and the button also opens it from the keyboard through MenuKeyFilter. build_menubar
 * builds every button first, then takes out any previous row, then lays the new buttons into a
 * fresh row.
 */
#include "app/menubar.h"

#include "fluent/icons.h"
#include "fluent/roundmenu.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace velmora {

namespace {

using fluent::FluentIcon;

// Parented to the button, so it is destroyed with it. It turns Return, Enter and Down key presses
// into a call to `_open`.
class MenuKeyFilter final : public QObject
{
public:
    MenuKeyFilter(QAbstractButton *button, std::function<void()> open)
        : QObject(button)
        , _open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                _open();
                // Returning true consumes the key so the button never sees it; any other event or
                // key goes on to the base filter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _open;
};

// `mode` is the value compared with the stored setting and passed to set_theme; `key` is the
// translation key of the entry's label.
struct ThemeEntry
{
    const char *mode;
    const char *key;
    FluentIcon icon;
};

// Menu order follows this table; light and auto share the Brightness icon.
constexpr ThemeEntry THEME_ENTRIES[] = {
    {"dark", "theme_dark", FluentIcon::QuietHours},
    {"light", "theme_light", FluentIcon::Brightness},
    {"auto", "theme_auto", FluentIcon::Brightness},
};

// The icon is chosen once here, so the Accept mark stays on the entry that was current when the
// menu was built. The caller makes the group exclusive.
QAction *add_choice(QMenu *menu, QActionGroup *group, const QString &text, bool current, FluentIcon own_icon)
{
    QAction *action = menu->addAction(fluent::icon(current ? FluentIcon::Accept : own_icon), text);
    action->setCheckable(true);
    action->setChecked(current);
    group->addAction(action);
    return action;
}

fluent::TransparentDropDownPushButton *menu_button(QWidget *parent, FluentIcon icon, const QString &text, QMenu *menu)
{
    auto *button = new fluent::TransparentDropDownPushButton(fluent::icon(icon), text, parent);
    // The two-argument setParent keeps the menu's window flags; the one-argument form resets them
    // and would turn the popup menu into an embedded child widget.
    menu->setParent(button, menu->windowFlags());
    button->setMenu(menu);
    // popup() rather than showMenu(), which would run a nested event loop from a key handler.
    open_menu_on_keys(button, [button] { button->menu()->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    return button;
}

fluent::TransparentDropDownPushButton *build_theme_button(QWidget *parent, const QString &lang,
                                                          const MenuBarActions &actions)
{
    const auto t = [&lang](const char *key) { return translate(lang, QString::fromLatin1(key)); };
    auto *menu = new fluent::RoundMenu(t("menu_theme"), parent);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    // Falls back to "auto" when nothing is stored; a stored value that matches no entry leaves
    // every entry unticked.
    const QString stored = SettingsStore::text(SettingKey::Theme, QStringLiteral("auto"));
    for (const ThemeEntry &entry : THEME_ENTRIES) {
        const QString mode = QString::fromLatin1(entry.mode);
        QAction *action = add_choice(menu, group, t(entry.key), mode == stored, entry.icon);
        // The callback is captured by value when the menu is built, so a later change to `actions`
        // does not reach this menu. With the menu as context, the connection ends when the menu is
        // deleted.
        QObject::connect(action, &QAction::triggered, menu, [set = actions.set_theme, mode] {
            if (set) {
                set(mode);
            }
        });
    }
    menu->addSeparator();
    // The accent entries are plain actions outside the group, so they never take the check mark.
    QAction *accent = menu->addAction(fluent::icon(FluentIcon::Palette), t("custom_color"));
    QObject::connect(accent, &QAction::triggered, menu, [change = actions.change_accent_color] {
        if (change) {
            change();
        }
    });
    QAction *reset = menu->addAction(fluent::icon(FluentIcon::Sync), t("reset_color"));
    QObject::connect(reset, &QAction::triggered, menu, [reset_accent = actions.reset_accent_color] {
        if (reset_accent) {
            reset_accent();
        }
    });
    return menu_button(parent, FluentIcon::Palette, t("menu_theme"), menu);
}

fluent::TransparentDropDownPushButton *build_language_button(QWidget *parent, const QString &lang,
                                                             const MenuBarActions &actions)
{
    // Only the title is translated; each language keeps its own UTF-8 label from LANGUAGES().
    const QString title = translate(lang, QStringLiteral("menu_language"));
    auto *menu = new fluent::RoundMenu(title, parent);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const Language &language : LANGUAGES()) {
        const QString code = QString::fromLatin1(language.code);
        QAction *action = add_choice(menu, group, QString::fromUtf8(language.label), code == lang, FluentIcon::Globe);
        QObject::connect(action, &QAction::triggered, menu, [set = actions.set_lang, code] {
            if (set) {
                set(code);
            }
        });
    }
    return menu_button(parent, FluentIcon::Language, title, menu);
}

fluent::TransparentDropDownPushButton *build_presets_button(QWidget *parent, const QString &lang,
                                                            const MenuBarActions &actions)
{
    const QString title = translate(lang, QStringLiteral("menu_presets"));
    auto *menu = new fluent::RoundMenu(title, parent);
    menu->setObjectName(QStringLiteral("presets_menu"));
    // The menu is refilled on every aboutToShow, so its entries are built at opening time rather
    // than here.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, fill = actions.fill_presets_menu] {
        if (fill) {
            fill(menu);
        }
    });
    fluent::TransparentDropDownPushButton *button = menu_button(parent, FluentIcon::Document, title, menu);
    button->setObjectName(QStringLiteral("presetsButton"));
    return button;
}

// The button shows only an icon, so the tooltip text also serves as its accessible name.
fluent::TransparentToolButton *tool_button(QWidget *parent, FluentIcon icon, const QString &tip,
                                           const std::function<void()> &run)
{
    auto *button = new fluent::TransparentToolButton(icon, parent);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    QObject::connect(button, &QAbstractButton::clicked, button, [run] {
        if (run) {
            run();
        }
    });
    return button;
}

}  // namespace

void open_menu_on_keys(QAbstractButton *button, std::function<void()> open)
{
    // StrongFocus lets the button take focus by Tab or click, and the key filter only sees keys
    // while the button has focus.
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(new MenuKeyFilter(button, std::move(open)));
}

MenuBarRow build_menubar(QWidget *parent, const QString &lang, QWidget *previous_row, const MenuBarActions &actions)
{
    MenuBarRow built;
    built.theme_btn = build_theme_button(parent, lang, actions);
    built.lang_btn = build_language_button(parent, lang, actions);
    built.presets_btn = build_presets_button(parent, lang, actions);
    built.logs_btn =
        tool_button(parent, FluentIcon::History, translate(lang, QStringLiteral("export_logs")), actions.export_logs);
    built.settings_btn = tool_button(parent, FluentIcon::Settings, translate(lang, QStringLiteral("options")),
                                     actions.toggle_settings_panel);

    // The old row leaves its holder's layout before it is hidden. deleteLater defers its deletion
    // until control returns to the event loop, so a call made from one of the old row's own menus
    // does not delete its sender mid-signal.
    if (previous_row != nullptr) {
        if (QWidget *holder = previous_row->parentWidget(); holder != nullptr && holder->layout() != nullptr) {
            holder->layout()->removeWidget(previous_row);
        }
        previous_row->hide();
        previous_row->deleteLater();
    }

    built.row = new QWidget(parent);
    built.row->setObjectName(QStringLiteral("menuBarRow"));
    // Fixed 40 px height with 16 px side margins. The stretch pushes the logs and settings buttons
    // to the right edge.
    built.row->setFixedHeight(40);
    built.row->setStyleSheet(QStringLiteral("QWidget#menuBarRow { background: transparent; border: none; }"));
    auto *layout = new QHBoxLayout(built.row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(10);
    layout->addWidget(built.theme_btn);
    layout->addWidget(built.lang_btn);
    layout->addWidget(built.presets_btn);
    layout->addStretch(1);
    layout->addWidget(built.logs_btn);
    layout->addWidget(built.settings_btn);
    return built;
}

}  // namespace velmora
