#include "platform/fontsource.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace velmora::platform {

namespace {

const wchar_t FONTS_KEY[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

QString known_folder(REFKNOWNFOLDERID id)
{
    wchar_t *path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = QString::fromWCharArray(path);
    }
    CoTaskMemFree(path);  // also required after a failure; null is allowed
    return folder;
}

// REG_EXPAND_SZ data may name %SystemRoot% and the like.
QString expanded(const QString &text)
{
    const wchar_t *source = reinterpret_cast<const wchar_t *>(text.utf16());
    const DWORD needed = ExpandEnvironmentStringsW(source, nullptr, 0);
    if (needed == 0) {
        return text;
    }
    std::vector<wchar_t> buffer(needed);
    const DWORD written = ExpandEnvironmentStringsW(source, buffer.data(), needed);
    if (written == 0 || written > needed) {
        return text;
    }
    return QString::fromWCharArray(buffer.data());  // the count includes the terminating NUL
}

class FontsKey final
{
public:
    explicit FontsKey(HKEY hive)
    {
        if (RegOpenKeyExW(hive, FONTS_KEY, 0, KEY_READ, &_key) != ERROR_SUCCESS) {
            _key = nullptr;
        }
    }
    ~FontsKey()
    {
        if (_key != nullptr) {
            RegCloseKey(_key);
        }
    }
    FontsKey(const FontsKey &) = delete;
    FontsKey &operator=(const FontsKey &) = delete;

    bool isOpen() const { return _key != nullptr; }

    // Appends the values in index order; values that hold no text are passed over.
    void appendTo(QList<InstalledFont> &fonts)
    {
        std::vector<wchar_t> name;
        std::vector<BYTE> data;
        if (!isOpen() || !resize(name, data)) {
            return;
        }
        for (DWORD index = 0;;) {
            DWORD name_chars = static_cast<DWORD>(name.size());
            DWORD data_bytes = static_cast<DWORD>(data.size() - sizeof(wchar_t));
            DWORD type = 0;
            const LONG result =
                RegEnumValueW(_key, index, name.data(), &name_chars, nullptr, &type, data.data(), &data_bytes);
            if (result == ERROR_MORE_DATA) {
                // A longer value was added while listing: measure again and retry this index.
                if (!resize(name, data)) {
                    return;
                }
                continue;
            }
            if (result != ERROR_SUCCESS) {
                return;  // ERROR_NO_MORE_ITEMS, or the key went away
            }
            ++index;
            if (type != REG_SZ && type != REG_EXPAND_SZ) {
                continue;
            }
            QString file = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                                   static_cast<int>(data_bytes / sizeof(wchar_t)));
            const int terminator = file.indexOf(QChar(u'\0'));
            if (terminator >= 0) {
                file.truncate(terminator);
            }
            if (type == REG_EXPAND_SZ) {
                file = expanded(file);
            }
            fonts.append({QString::fromWCharArray(name.data(), static_cast<int>(name_chars)), file});
        }
    }

private:
    bool resize(std::vector<wchar_t> &name, std::vector<BYTE> &data)
    {
        DWORD longest_name_chars = 0;
        DWORD longest_data_bytes = 0;
        if (RegQueryInfoKeyW(_key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest_name_chars,
                             &longest_data_bytes, nullptr, nullptr)
            != ERROR_SUCCESS) {
            return false;
        }
        // The name count leaves out the terminating NUL; the data may have been stored without one.
        name.assign(longest_name_chars + 1, L'\0');
        data.assign(longest_data_bytes + sizeof(wchar_t), 0);
        return true;
    }

    HKEY _key = nullptr;
};

}  // namespace

FontSourceTable installed_font_table()
{
    FontSourceTable table;
    table.system_font_folder = known_folder(FOLDERID_Fonts);
    const QString local_app_data = known_folder(FOLDERID_LocalAppData);
    if (!local_app_data.isEmpty()) {
        table.user_font_folder = local_app_data + QStringLiteral("\\Microsoft\\Windows\\Fonts");
    }
    FontsKey machine(HKEY_LOCAL_MACHINE);
    FontsKey user(HKEY_CURRENT_USER);
    table.available = machine.isOpen() || user.isOpen();
    machine.appendTo(table.fonts);
    user.appendTo(table.fonts);
    return table;
}

QString fallback_font_file()
{
    const QString fonts = known_folder(FOLDERID_Fonts);
    return fonts.isEmpty() ? QString() : fonts + QStringLiteral("\\arial.ttf");
}

}  // namespace velmora::platform
