/*
 * Finds the watermark font file by trying the requested family, then arial, then segoe ui, and
 * falls back to the platform's default file when none is installed.
 */
#include "engine/watermarkfont.h"

#include "platform/fontfile.h"

#include <QStringList>

namespace velmora {

QString _watermark_font_file(const QString &family)
{
    for (const QString &candidate : {family, QStringLiteral("arial"), QStringLiteral("segoe ui")}) {
        const QString file = platform::installed_font_file(candidate);
        if (!file.isEmpty()) {
            return file;
        }
    }
    return platform::fallback_font_file();
}

}  // namespace velmora
