#include "platform/fontsource.h"

#include <QDir>
#include <QFile>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace velmora::platform {

namespace {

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

QString patternText(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Loads fontconfig's configuration once, before any worker lists or matches fonts.
bool fontconfigReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = FcInit() == FcTrue; });
    return ready;
}

}  // namespace

FontSourceTable installed_font_table()
{
    FontSourceTable table;
    table.system_font_folder = QStringLiteral("/usr/share/fonts");
    table.user_font_folder = QDir::homePath() + QStringLiteral("/.local/share/fonts");
    if (!fontconfigReady()) {
        return table;
    }
    table.available = true;

    // FcFontList builds its own result from the current configuration, so concurrent calls
    // from several workers do not share anything mutable.
    const std::unique_ptr<FcPattern, PatternDeleter> everything(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> wanted(
        FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_FILE, nullptr));
    if (!everything || !wanted) {
        return table;
    }
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, everything.get(), wanted.get()));
    if (!fonts) {
        return table;
    }
    for (int index = 0; index < fonts->nfont; ++index) {
        FcPattern *font = fonts->fonts[index];
        QString name = patternText(font, FC_FULLNAME);
        if (name.isEmpty()) {
            name = patternText(font, FC_FAMILY);
        }
        const QString file = patternText(font, FC_FILE);
        if (!name.isEmpty() && !file.isEmpty()) {
            table.fonts.append({name, file});
        }
    }
    return table;
}

QString fallback_font_file()
{
    if (!fontconfigReady()) {
        return {};
    }
    const std::unique_ptr<FcPattern, PatternDeleter> wanted(
        FcNameParse(reinterpret_cast<const FcChar8 *>("Arial")));
    if (!wanted) {
        return {};
    }
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(nullptr, wanted.get(), &result));
    if (!match || result != FcResultMatch) {
        return {};
    }
    const QString file = patternText(match.get(), FC_FILE);
    return QFile::exists(file) ? file : QString();
}

}  // namespace velmora::platform
