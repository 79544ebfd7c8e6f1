/*
 * Resolves the watermark font by looking each candidate name up in one font map from
 * get_windows_font_map, built per call; the first hit wins, and the platform fallback applies only
 * when all miss.
 */
#include "engine/av/watermarkfont.h"

#include "engine/svg/fontmap.h"
#include "platform/fontsource.h"

#include <QStringList>

namespace velmora {

QString watermark_font_file(const QString &family)
{
    const FontMap font_map = get_windows_font_map();
    for (const QString &candidate : {family.toLower(), QStringLiteral("arial"), QStringLiteral("segoe ui")}) {
        if (const auto file = find_font_file(candidate, font_map)) {
            return *file;
        }
    }
    return platform::fallback_font_file();
}

}  // namespace velmora
