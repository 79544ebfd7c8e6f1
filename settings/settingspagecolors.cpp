/*
 * Returns the settings page's seven colours as style-sheet strings, one set for dark and one for
 * light.
 */
#include "settings/settingspagecolors.h"

namespace velmora {

SettingsPageColors settings_page_colors(bool dark)
{
    if (dark) {
        // Brace initialisation follows the field order of SettingsPageColors: page, card, card
        // border, divider, title, subtitle and section text. Reordering the fields would swap
        // colours silently.
        return {QStringLiteral("#202020"),
                QStringLiteral("#2b2b2b"),
                QStringLiteral("rgba(255,255,255,0.07)"),
                QStringLiteral("rgba(255,255,255,0.06)"),
                QStringLiteral("#ffffff"),
                QStringLiteral("#9d9d9d"),
                QStringLiteral("#bbbbbb")};
    }
    return {QStringLiteral("#f3f3f3"),          QStringLiteral("#ffffff"), QStringLiteral("rgba(0,0,0,0.08)"),
            QStringLiteral("rgba(0,0,0,0.08)"), QStringLiteral("#1a1a1a"), QStringLiteral("#666666"),
            QStringLiteral("#555555")};
}

}  // namespace velmora
