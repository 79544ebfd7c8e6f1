/*
 * Turns Windows registry values and the desktop portal's settings into a theme name and an accent
 * string. Each rule depends only on its input, and missing or out-of-range input falls back to
 * "light" or the fixed blue.
 */
#include "platform/systemappearance.h"

#include <QColor>

namespace velmora {

namespace {

QString upper_hex(int red, int green, int blue)
{
    // QColor::name yields lower-case hex digits; toUpper gives the documented "#RRGGBB" form.
    return QColor(red, green, blue).name(QColor::HexRgb).toUpper();
}

}  // namespace

QString fallback_accent_color()
{
    return QStringLiteral("#0078d4");
}

QString system_theme_from_apps_use_light_theme(std::optional<quint32> value)
{
    return value.has_value() && *value == 0 ? QStringLiteral("dark") : QStringLiteral("light");
}

QString accent_color_from_dword(std::optional<quint32> value)
{
    if (!value.has_value()) {
        return fallback_accent_color();
    }
    const quint32 bits = *value;
    // Example: 0xFF332211 gives red 0x11, green 0x22 and blue 0x33, so "#112233"; the top byte is
    // dropped.
    return upper_hex(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                     static_cast<int>((bits >> 16) & 0xFFu));
}

QString system_theme_from_color_scheme(std::optional<quint32> scheme)
{
    return scheme.has_value() && *scheme == 1 ? QStringLiteral("dark") : QStringLiteral("light");
}

QString accent_color_from_rgb(double red, double green, double blue)
{
    for (const double channel : {red, green, blue}) {
        if (!(channel >= 0.0 && channel <= 1.0)) {  // also rejects NaN
            return fallback_accent_color();
        }
    }
    // Example: a channel of 0.5 becomes qRound(127.5) = 128, written as 80.
    return upper_hex(qRound(red * 255), qRound(green * 255), qRound(blue * 255));
}

}  // namespace velmora
