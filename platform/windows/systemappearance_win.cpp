#include "platform/systemappearance.h"

#include <windows.h>

namespace velmora {

std::optional<quint32> reg_dword(RegistryHive hive, const QString &key_path, const QString &value_name,
                                 std::optional<quint32> default_value)
{
    const HKEY root = hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, reinterpret_cast<LPCWSTR>(key_path.utf16()), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return default_value;
    }
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LONG result = RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(value_name.utf16()), nullptr, &type,
                                         reinterpret_cast<LPBYTE>(&data), &size);
    RegCloseKey(key);
    // A value of another type would hand back unrelated bytes as a number.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(data)) {
        return default_value;
    }
    return static_cast<quint32>(data);
}

namespace {

std::optional<quint32> read_dword(const platform::RegistryValueRef &value, std::optional<quint32> default_value)
{
    return reg_dword(value.hive, value.key_path, value.value_name, default_value);
}

}  // namespace

QString get_system_theme()
{
    return system_theme_from_apps_use_light_theme(read_dword(platform::apps_use_light_theme_value(), 1u));
}

QString get_accent_color()
{
    return accent_color_from_dword(read_dword(platform::accent_color_value(), std::nullopt));
}

}  // namespace velmora
