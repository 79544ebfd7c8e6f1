/*
 * Looks up the font file that fontconfig's current configuration would use for a family name. Both
 * public functions share one match: installed_font_file keeps the file only when the matched font
 * really carries the requested family, while fallback_font_file takes whatever fontconfig settles
 * on for Arial, a substitute included.
 */
#include "platform/fontfile.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace velmora::platform {

namespace {

struct Match
{
    QString file;
    bool family_matches = false;
};

Match bestMatch(const QString &family)
{
    Match match;
    const QByteArray wanted = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(wanted.constData()));
    // Configuration and default substitution fill in aliases and unset properties before matching,
    // as FcFontMatch expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(nullptr, pattern, &result);
    if (found != nullptr) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
            match.file = QFile::decodeName(reinterpret_cast<const char *>(file));
        }
        FcChar8 *name = nullptr;
        // A font may list several family names, and any one equal to the request, ignoring case,
        // counts.
        for (int index = 0; FcPatternGetString(found, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
            if (QString::fromUtf8(reinterpret_cast<const char *>(name)).compare(family, Qt::CaseInsensitive) == 0) {
                match.family_matches = true;
            }
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return match;
}

}  // namespace

QString installed_font_file(const QString &family)
{
    const Match match = bestMatch(family);
    return match.family_matches ? match.file : QString();
}

QString fallback_font_file()
{
    return bestMatch(QStringLiteral("Arial")).file;
}

}  // namespace velmora::platform
