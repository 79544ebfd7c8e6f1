#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace velmora {

namespace fluent {
class TransparentDropDownPushButton;
class TransparentToolButton;
}  // namespace fluent

// What the menu bar row's entries and buttons ask the window to do.
struct MenuBarActions
{
    std::function<void(const QString &mode)> set_theme;  // "dark", "light" or "auto"
    std::function<void()> change_accent_color;
    std::function<void()> reset_accent_color;
    std::function<void(const QString &code)> set_lang;
    std::function<void()> export_logs;
    std::function<void()> toggle_settings_panel;
    // Puts the presets' entries into the menu, each time it opens.
    std::function<void(QMenu *menu)> fill_presets_menu;
};

// The row above the main page's header and its five buttons. The row owns its buttons and
// their menus, so dropping a row takes everything of it along.
struct MenuBarRow
{
    QWidget *row = nullptr;
    fluent::TransparentDropDownPushButton *theme_btn = nullptr;
    fluent::TransparentDropDownPushButton *lang_btn = nullptr;
    fluent::TransparentDropDownPushButton *presets_btn = nullptr;
    fluent::TransparentToolButton *logs_btn = nullptr;
    fluent::TransparentToolButton *settings_btn = nullptr;
};

// Builds a new row labelled in `lang`, with the stored theme and `lang` ticked, parented to
// `parent` (the window) until the caller places it. A previous row is taken out of its
// layout and deleted later; the caller places the new one. User-interface thread only.
MenuBarRow build_menubar(QWidget *parent, const QString &lang, QWidget *previous_row, const MenuBarActions &actions);

// Lets a menu button be opened without a mouse: Return, Enter and Down run `open` while the
// button has focus (Space already clicks it). The filter is a child of the button.
void open_menu_on_keys(QAbstractButton *button, std::function<void()> open);

}  // namespace velmora
