#include "platform/shellmenu.h"

#include <QDir>

#include <windows.h>

namespace velmora::platform {

namespace {

QString systemMessage(LONG code)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed()
                              : QStringLiteral("error %1").arg(code);
    LocalFree(buffer);
    return text;
}

// Writes a REG_SZ; the size is in bytes and counts the terminating NUL.
LONG set_string(HKEY key, const wchar_t *name, const QString &value)
{
    const std::wstring text = value.toStdWString();
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()), bytes);
}

class Key final
{
public:
    Key() = default;
    ~Key()
    {
        if (_key != nullptr) {
            RegCloseKey(_key);
        }
    }
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    HKEY *out() { return &_key; }
    HKEY get() const { return _key; }

private:
    HKEY _key = nullptr;
};

bool fail(LONG code, QString *error)
{
    *error = QStringLiteral("Registry error: ") + systemMessage(code);
    return false;
}

}  // namespace

bool add_shell_menu_entry(const ShellMenuEntry &entry, QString *error)
{
    const QString reason = unusable_program_path_reason(entry.program_path);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    for (const VerbValue &value : explorer_verb_values(entry)) {
        // Creating an existing key opens it; missing keys on the path are created.
        Key key;
        LONG code = RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(value.key_path.utf16()), 0,
                                    nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.out(), nullptr);
        if (code != ERROR_SUCCESS) {
            return fail(code, error);
        }
        const wchar_t *name =
            value.value_name.isEmpty() ? nullptr : reinterpret_cast<const wchar_t *>(value.value_name.utf16());
        if ((code = set_string(key.get(), name, value.data)) != ERROR_SUCCESS) {
            return fail(code, error);
        }
    }
    return true;
}

bool remove_shell_menu_entry(QString *error)
{
    const QString verb = explorer_verb_key();
    const LONG code = RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(verb.utf16()));
    if (code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        return true;
    }
    return fail(code, error);
}

QStringList shell_menu_files()
{
    return {};
}

}  // namespace velmora::platform
