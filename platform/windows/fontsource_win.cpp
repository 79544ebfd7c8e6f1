/*
 * Builds the table of installed fonts from the Fonts registry key under both hives and from the
 * system and per-user font folders. Machine-wide entries come first, then the current user's, with
 * duplicate names kept as they are. The table counts as available when either key could be opened,
 * even if it holds no values.
 */
#include "platform/fontsource.h"

#include "platform/windows/core/knownfoldercore.h"
#include "platform/windows/core/registrycore.h"

namespace velmora::platform {

namespace {

const wchar_t FONTS_KEY[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

QString known_folder(REFKNOWNFOLDERID id)
{
    return QString::fromStdWString(wincore::known_folder(id));
}

// Appends the key's text values in index order; reports whether the key could be read.
bool append_fonts(HKEY hive, QList<InstalledFont> &fonts)
{
    bool opened = false;
    for (const auto &[name, data] : wincore::string_values(hive, FONTS_KEY, &opened)) {
        fonts.append({QString::fromStdWString(name), QString::fromStdWString(data)});
    }
    return opened;
}

}  // namespace

FontSourceTable installed_font_table()
{
    FontSourceTable table;
    table.system_font_folder = known_folder(FOLDERID_Fonts);
    const QString local_app_data = known_folder(FOLDERID_LocalAppData);
    if (!local_app_data.isEmpty()) {
        table.user_font_folder = local_app_data + QStringLiteral("\\Microsoft\\Windows\\Fonts");
    }
    const bool machine = append_fonts(HKEY_LOCAL_MACHINE, table.fonts);
    const bool user = append_fonts(HKEY_CURRENT_USER, table.fonts);
    table.available = machine || user;
    return table;
}

QString fallback_font_file()
{
    const QString fonts = known_folder(FOLDERID_Fonts);
    // Empty when the Fonts folder cannot be found, rather than a path relative to nothing.
    return fonts.isEmpty() ? QString() : fonts + QStringLiteral("\\arial.ttf");
}

}  // namespace velmora::platform
