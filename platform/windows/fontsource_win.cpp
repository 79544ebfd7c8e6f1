#include "platform/fontsource.h"


#include <windows.h>

#include <vector>

namespace velmora::platform {

namespace {

const wchar_t FONTS_KEY[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Appends the values of one hive's Fonts key in index order. The first value that cannot be
// read, or that does not hold text, ends this hive; what was read so far stays.
void appendHive(HKEY hive, QList<InstalledFont> &fonts)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, FONTS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD longest_name_chars = 0;
    DWORD longest_data_bytes = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longest_name_chars, &longest_data_bytes, nullptr, nullptr)
        != ERROR_SUCCESS) {
        RegCloseKey(key);
        return;
    }
    std::vector<wchar_t> name(longest_name_chars + 1);
    // Room for a terminating null the registry may not have stored.
    std::vector<BYTE> data(longest_data_bytes + sizeof(wchar_t));
    for (DWORD index = 0;; ++index) {
        DWORD name_chars = static_cast<DWORD>(name.size());
        DWORD data_bytes = static_cast<DWORD>(data.size() - sizeof(wchar_t));
        DWORD type = 0;
        if (RegEnumValueW(key, index, name.data(), &name_chars, nullptr, &type, data.data(), &data_bytes)
            != ERROR_SUCCESS) {
            break;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            break;
        }
        QString file = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                               static_cast<int>(data_bytes / sizeof(wchar_t)));
        const int terminator = file.indexOf(QChar(u'\0'));
        if (terminator >= 0) {
            file.truncate(terminator);
        }
        fonts.append({QString::fromWCharArray(name.data(), static_cast<int>(name_chars)), file});
    }
    RegCloseKey(key);
}

}  // namespace

FontSourceTable installed_font_table()
{
    FontSourceTable table;
    table.available = true;
    table.system_font_folder = QStringLiteral("C:\\Windows\\Fonts");
    const QString local_app_data = qEnvironmentVariable("LOCALAPPDATA");
    const QString user_fonts = QStringLiteral("Microsoft\\Windows\\Fonts");
    table.user_font_folder = local_app_data.isEmpty() ? user_fonts : local_app_data + QLatin1Char('\\') + user_fonts;
    appendHive(HKEY_LOCAL_MACHINE, table.fonts);
    appendHive(HKEY_CURRENT_USER, table.fonts);
    return table;
}

QString fallback_font_file()
{
    return QStringLiteral("C:\\Windows\\Fonts\\arial.ttf");
}

}  // namespace velmora::platform
