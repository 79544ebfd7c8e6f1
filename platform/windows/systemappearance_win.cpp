/*
 * Reads the user's app theme and accent colour from the registry as DWORDs and hands them to
 * shared converters. reg_dword maps the hive enum to a root key and returns the given default when
 * the value cannot be read.
 */
#include "platform/systemappearance.h"

#include "platform/windows/core/registrycore.h"

namespace velmora {

std::optional<quint32> reg_dword(RegistryHive hive, const QString &key_path, const QString &value_name,
                                 std::optional<quint32> default_value)
{
    const HKEY root = hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const std::optional<DWORD> data =
        platform::wincore::read_dword(root, key_path.toStdWString(), value_name.toStdWString());
    // A default of nullopt lets the caller tell a missing value from a stored one.
    return data ? std::optional<quint32>(static_cast<quint32>(*data)) : default_value;
}

namespace {

std::optional<quint32> read_dword(const platform::RegistryValueRef &value, std::optional<quint32> default_value)
{
    return reg_dword(value.hive, value.key_path, value.value_name, default_value);
}

}  // namespace

QString get_system_theme()
{
    // A missing AppsUseLightTheme counts as 1, the light theme.
    return system_theme_from_apps_use_light_theme(read_dword(platform::apps_use_light_theme_value(), 1u));
}

QString get_accent_color()
{
    // No default here: without AccentColor the converter receives nullopt.
    return accent_color_from_dword(read_dword(platform::accent_color_value(), std::nullopt));
}

}  // namespace velmora
