/*
 * Decides the program's look from the stored settings and the system's answers, and pushes it into
 * the fluent kit and the main window. apply_process_theme sets the kit's theme and colour;
 * apply_theme adds the window's style sheet and title bar and then rebuilds the settings page. The
 * custom accent is kept as a hex text that change_accent_color and reset_accent_color write or
 * remove before setting the kit's colour, so a later apply_process_theme finds the same choice.
 */
#include "app/theme.h"

#include "fluent/colordialog.h"
#include "fluent/theme.h"
#include "platform/systemappearance.h"
#include "platform/titlebar.h"
#include "settingsstore/settingsstore.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QMainWindow>
#include <QStackedWidget>

#include <algorithm>

namespace velmora {

namespace {

QColor stored_custom_accent()
{
    const QString stored = SettingsStore::text(SettingKey::CustomAccentColor, QString()).trimmed();
    // A stored text that is no colour name gives an invalid QColor, which callers treat as no
    // custom accent.
    return stored.isEmpty() ? QColor() : QColor(stored);
}

}  // namespace

SystemLook system_look()
{
    return {&get_system_theme, &get_accent_color};
}

fluent::ThemeMode theme_mode_for(const QString &stored_theme, const QString &system_theme)
{
    if (stored_theme == QLatin1String("dark")) {
        return fluent::ThemeMode::Dark;
    }
    if (stored_theme == QLatin1String("light")) {
        return fluent::ThemeMode::Light;
    }
    // Only the exact lower-case texts match, so "Dark" falls through to the system, and any system
    // answer other than "dark" gives Light.
    return system_theme == QLatin1String("dark") ? fluent::ThemeMode::Dark : fluent::ThemeMode::Light;
}

QColor normalised_accent(const QColor &picked)
{
    // Qt reports hue -1 for an achromatic colour and fromHsv keeps it achromatic, so only its
    // value moves into range; for example HSV (200, 40, 250) becomes (200, 150, 240).
    int hue = -1;
    int saturation = 0;
    int value = 0;
    picked.toHsv().getHsv(&hue, &saturation, &value);
    return QColor::fromHsv(hue, std::max(saturation, 150), std::clamp(value, 150, 240));
}

QString window_style_sheet(fluent::ThemeMode mode)
{
    const QString background = mode == fluent::ThemeMode::Dark ? QStringLiteral("#202020") : QStringLiteral("#f3f3f3");
    return QStringLiteral("QMainWindow { background-color: ") + background
        + QStringLiteral("; }\n"
                         "QToolTip { background-color: #2c2c2c; color: white;"
                         " border: 1px solid rgba(255, 255, 255, 0.1);"
                         " padding: 5px 10px 5px 10px; border-radius: 6px;"
                         " font-family: 'Segoe UI', 'Microsoft YaHei'; font-size: 13px; }");
}

QFont application_font()
{
    QFont font(QStringLiteral("Segoe UI"), 11, QFont::Medium);
    QStringList families {QStringLiteral("Segoe UI")};
    // The family the desktop's UI font actually resolves to ("Sans Serif" is only an alias).
    const QString desktop = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    // Segoe UI stays first, and the desktop family is added only when it differs, so the list may
    // hold a single family.
    if (!desktop.isEmpty() && desktop != families.constFirst()) {
        families << desktop;
    }
    font.setFamilies(families);
    return font;
}

void apply_process_theme(const SystemLook &system)
{
    const QString stored = SettingsStore::text(SettingKey::Theme, QStringLiteral("auto"));
    // Only a system-following choice asks the platform; a fixed choice passes an empty text that
    // theme_mode_for never reads.
    const bool followsSystem = stored != QLatin1String("dark") && stored != QLatin1String("light");
    fluent::setTheme(theme_mode_for(stored, followsSystem ? system.theme() : QString()));

    const QColor custom = stored_custom_accent();
    if (custom.isValid()) {
        fluent::setThemeColor(custom);
    } else {
        fluent::setThemeColor(system.accent_color());  // a text that is no colour changes nothing
    }
}

void apply_theme(QMainWindow *window, QStackedWidget *main_stack, const SettingsPageBuilder &build_settings_page,
                 const SystemLook &system)
{
    apply_process_theme(system);
    // The mode is read back from the kit, so the sheet and title bar match what
    // apply_process_theme actually set.
    const fluent::ThemeMode mode = fluent::isDarkTheme() ? fluent::ThemeMode::Dark : fluent::ThemeMode::Light;
    if (window == nullptr) {
        return;
    }
    window->setStyleSheet(window_style_sheet(mode));
    platform::set_title_bar_theme(window->winId(),
                                  mode == fluent::ThemeMode::Dark ? platform::TitleBarTheme::Dark
                                                                  : platform::TitleBarTheme::Light);
    // A stack of a single page has no settings page yet, so there is nothing to rebuild.
    if (main_stack != nullptr && main_stack->count() > 1) {
        update_settings_theme(main_stack, build_settings_page);
    }
}

void update_settings_theme(QStackedWidget *main_stack, const SettingsPageBuilder &build_settings_page)
{
    if (main_stack == nullptr || !build_settings_page) {
        return;
    }
    // The shown index is taken first because removing the old page can change the current index.
    const int shown = main_stack->currentIndex();
    if (QWidget *old_page = main_stack->widget(1)) {
        main_stack->removeWidget(old_page);
        // deleteLater lets the old page finish any event it is handling before it is freed.
        old_page->deleteLater();
    }
    QWidget *page = build_settings_page();
    if (page == nullptr) {
        return;
    }
    main_stack->insertWidget(1, page);
    if (shown == 1) {
        main_stack->setCurrentIndex(1);
    }
}

void set_theme(const QString &mode, QMainWindow *window, QStackedWidget *main_stack,
               const SettingsPageBuilder &build_settings_page, const SystemLook &system)
{
    SettingsStore::set_text(SettingKey::Theme, mode);
    apply_theme(window, main_stack, build_settings_page, system);
}

std::optional<QColor> pick_color_with_dialog(const QColor &initial, const QString &title, QWidget *parent)
{
    fluent::ColorDialog dialog(initial, title, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.color();
}

void change_accent_color(QWidget *window, const QString &title, const ColorPicker &pick, const SystemLook &system)
{
    QColor initial = stored_custom_accent();
    if (!initial.isValid()) {
        initial = QColor(system.accent_color());
    }
    const std::optional<QColor> picked = pick(initial, title, window);
    if (!picked.has_value() || !picked->isValid()) {
        return;
    }
    const QColor accent = normalised_accent(*picked);
    // Kept as #rrggbb text and written at once, the form stored_custom_accent reads back.
    SettingsStore::set_text(SettingKey::CustomAccentColor, accent.name(QColor::HexRgb), Flush::Now);
    fluent::setThemeColor(accent);
}

void reset_accent_color(const SystemLook &system)
{
    SettingsStore::remove(SettingKey::CustomAccentColor);
    fluent::setThemeColor(system.accent_color());
}

}  // namespace velmora
