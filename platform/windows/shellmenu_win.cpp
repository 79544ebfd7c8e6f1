#include "platform/shellmenu.h"

#include <QDir>

#include <windows.h>

namespace velmora::platform {

namespace {

const wchar_t VERB_KEY[] = L"Software\\Classes\\*\\shell\\Velmora";

QString systemMessage(LONG code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed()
                              : QStringLiteral("error %1").arg(code);
    LocalFree(buffer);
    return text;
}

// Writes a REG_SZ; the size is in bytes and counts the terminating NUL.
LONG setString(HKEY key, const wchar_t *name, const QString &value)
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
    const QString program = QDir::toNativeSeparators(entry.program_path);
    Key verb;
    LONG code = RegCreateKeyExW(HKEY_CURRENT_USER, VERB_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                nullptr, verb.out(), nullptr);
    if (code != ERROR_SUCCESS) {
        return fail(code, error);
    }
    if ((code = setString(verb.get(), nullptr, entry.caption)) != ERROR_SUCCESS
        || (code = setString(verb.get(), L"Icon", program)) != ERROR_SUCCESS) {
        return fail(code, error);
    }
    Key command;
    code = RegCreateKeyExW(verb.get(), L"command", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                           command.out(), nullptr);
    if (code != ERROR_SUCCESS) {
        return fail(code, error);
    }
    if ((code = setString(command.get(), nullptr, explorer_command_line(program))) != ERROR_SUCCESS) {
        return fail(code, error);
    }
    return true;
}

bool remove_shell_menu_entry(QString *error)
{
    const LONG code = RegDeleteTreeW(HKEY_CURRENT_USER, VERB_KEY);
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
