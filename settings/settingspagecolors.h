#pragma once

#include <QString>

namespace velmora {

// The settings page's own colours, chosen once per build from the theme then in force.
struct SettingsPageColors
{
    QString page_background;
    QString card_background;
    QString card_border;
    QString divider;
    QString title_text;
    QString subtitle_text;
    QString section_text;
};

SettingsPageColors settings_page_colors(bool dark);

}  // namespace velmora
