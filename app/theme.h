#pragma once

#include "fluent/tokens.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QMainWindow;
class QStackedWidget;
class QWidget;

namespace velmora {

// Where the system's look comes from. The defaults read the platform (get_system_theme,
// get_accent_color); tests hand in fixed answers.
struct SystemLook
{
    std::function<QString()> theme;  // "dark" or "light"
    std::function<QString()> accent_color;  // a colour text such as "#0078D4"
};
SystemLook system_look();

// "dark" and "light" choose themselves; anything else ("auto", unknown texts) follows the system.
fluent::ThemeMode theme_mode_for(const QString &stored_theme, const QString &system_theme);

// A picked accent made usable on both themes: saturation at least 150, value from 150 to 240
// (Qt's HSV, 0-255), the hue kept (a grey stays a grey), fully opaque.
QColor normalised_accent(const QColor &picked);

// The main window's sheet: its background for the theme and the tooltip style.
QString window_style_sheet(fluent::ThemeMode mode);

// "Segoe UI" 11 pt medium, with the desktop's own UI family after it where Segoe UI is missing.
QFont application_font();

// Sets the kit's theme from the stored `theme` and its theme colour from the stored
// `custom_accent_color`, else the system accent. Run by main before the first window exists
// and as the first part of apply_theme. A stored accent that is not a colour counts as none.
void apply_process_theme(const SystemLook &system = system_look());

// Builds a fresh settings page (the window's build_settings_panel).
using SettingsPageBuilder = std::function<QWidget *()>;

// Theme and accent for the process, then the window's style sheet, its title bar and, when the
// settings page exists (index 1 of main_stack), a rebuilt settings page.
void apply_theme(QMainWindow *window, QStackedWidget *main_stack, const SettingsPageBuilder &build_settings_page,
                 const SystemLook &system = system_look());

// Replaces the settings page at index 1 of main_stack by a new one, keeping it shown if it was.
// Does nothing without a stack or a builder.
void update_settings_theme(QStackedWidget *main_stack, const SettingsPageBuilder &build_settings_page);

// Stores the mode ("dark", "light" or "auto") and applies it.
void set_theme(const QString &mode, QMainWindow *window, QStackedWidget *main_stack,
               const SettingsPageBuilder &build_settings_page, const SystemLook &system = system_look());

// Asks for a colour: nothing when the user cancels.
using ColorPicker = std::function<std::optional<QColor>(const QColor &initial, const QString &title, QWidget *parent)>;
std::optional<QColor> pick_color_with_dialog(const QColor &initial, const QString &title, QWidget *parent);

// Lets the user pick an accent, starting from the stored one or the system's; an accepted
// colour is normalised, stored and set as the kit's theme colour.
void change_accent_color(QWidget *window, const QString &title, const ColorPicker &pick = pick_color_with_dialog,
                         const SystemLook &system = system_look());

// Forgets the custom accent and follows the system accent again.
void reset_accent_color(const SystemLook &system = system_look());

}  // namespace velmora
