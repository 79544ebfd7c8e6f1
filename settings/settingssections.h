#pragma once

#include "translations/translations.h"

class QVBoxLayout;
class QWidget;

namespace velmora {

struct SettingsPageColors;
struct SettingsPageHooks;

// What every section of the settings page is built with.
struct SettingsSectionContext
{
    const Translator &t;
    const SettingsPageColors &colors;
    const SettingsPageHooks &hooks;
    QWidget *content;  // the scroll area's content widget, parent of the cards
    QVBoxLayout *layout;  // its layout, which the sections are appended to
};

// The four titled cards, in page order. Each control gets its stored value before its change
// signal is connected, so building writes nothing.
void add_general_section(const SettingsSectionContext &context);
void add_encoding_section(const SettingsSectionContext &context);
void add_naming_section(const SettingsSectionContext &context);
void add_system_section(const SettingsSectionContext &context);

}  // namespace velmora
