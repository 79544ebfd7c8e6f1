/*
 * Lists the installed fonts as name and file pairs for a font source table, and finds a fallback
 * font file. Both use a fontconfig configuration private to this file and hold config_mutex while
 * it is built and queried, so no two threads use or replace it at once. The table's folder fields
 * are filled even when fontconfig cannot be loaded; in that case available stays false and the
 * list stays empty.
 */
#include "platform/fontsource.h"

#include <QDir>
#include <QFile>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace velmora::platform {

namespace {

// These deleters let unique_ptr release fontconfig objects on every early return.
struct PatternDeleter
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};

// An absent property gives an empty string, so the caller can try another property next. Only the
// first value, index 0, is read.
QString pattern_text(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// fontconfig's current configuration belongs to Qt, which adds and removes the application
// fonts of SVG renders in it from other workers; listing it meanwhile crashes. The font
// source keeps a configuration of its own, used under this lock only, and loads it again
// when the installed fonts have changed.
std::mutex config_mutex;
FcConfig *own_config = nullptr;

// Callers must hold config_mutex. A stale configuration is destroyed before the reload. The result
// is null when fontconfig cannot load one, and the next call tries again.
FcConfig *current_config()
{
    if (own_config != nullptr && FcConfigUptoDate(own_config) == FcTrue) {
        return own_config;
    }
    if (own_config != nullptr) {
        FcConfigDestroy(own_config);
    }
    own_config = FcInitLoadConfigAndFonts();
    return own_config;
}

}  // namespace

FontSourceTable installed_font_table()
{
    FontSourceTable table;
    table.system_font_folder = QStringLiteral("/usr/share/fonts");
    table.user_font_folder = QDir::homePath() + QStringLiteral("/.local/share/fonts");

    const std::lock_guard<std::mutex> lock(config_mutex);
    FcConfig *config = current_config();
    if (config == nullptr) {
        return table;
    }
    table.available = true;
    // An empty pattern matches every font, and the object set limits each result to the three
    // properties read below.
    const std::unique_ptr<FcPattern, PatternDeleter> everything(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> wanted(
        FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_FILE, nullptr));
    if (!everything || !wanted) {
        return table;
    }
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, everything.get(), wanted.get()));
    if (!fonts) {
        return table;
    }
    for (int index = 0; index < fonts->nfont; ++index) {
        FcPattern *font = fonts->fonts[index];
        QString name = pattern_text(font, FC_FULLNAME);
        if (name.isEmpty()) {
            name = pattern_text(font, FC_FAMILY);
        }
        const QString file = pattern_text(font, FC_FILE);
        if (!name.isEmpty() && !file.isEmpty()) {
            table.fonts.append({name, file});
        }
    }
    return table;
}

QString fallback_font_file()
{
    const std::lock_guard<std::mutex> lock(config_mutex);
    FcConfig *config = current_config();
    const std::unique_ptr<FcPattern, PatternDeleter> wanted(FcNameParse(reinterpret_cast<const FcChar8 *>("Arial")));
    if (config == nullptr || !wanted) {
        return {};
    }
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(config, wanted.get(), &result));
    if (!match || result != FcResultMatch) {
        return {};
    }
    const QString file = pattern_text(match.get(), FC_FILE);
    return QFile::exists(file) ? file : QString();
}

}  // namespace velmora::platform
