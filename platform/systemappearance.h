#pragma once

#include "platform/windowsdata.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora {

using platform::RegistryHive;

// The data of one DWORD registry value, or default_value on any failure: the key or value
// missing, access refused, a value of another type, or no registry on this system at all.
std::optional<quint32> reg_dword(RegistryHive hive, const QString &key_path, const QString &value_name,
                                 std::optional<quint32> default_value);

// "dark" or "light": the Windows app theme, or on Linux the desktop portal's colour-scheme
// preference; "light" when neither can be read.
QString get_system_theme();

// The system accent colour as "#RRGGBB" (upper-case digits), or the fallback "#0078d4" when
// it cannot be read.
QString get_accent_color();

// The rules behind the two, the same on every system.
QString fallback_accent_color();
// AppsUseLightTheme: 0 means dark; any other value, and none, mean light.
QString system_theme_from_apps_use_light_theme(std::optional<quint32> value);
// AccentColor: red, green and blue from the least significant byte up; the fourth is ignored.
QString accent_color_from_dword(std::optional<quint32> value);
// The portal's color-scheme: 1 prefers dark; 0 (no preference), 2 (light) and none mean light.
QString system_theme_from_color_scheme(std::optional<quint32> scheme);
// The portal's accent-color: red, green and blue from 0 to 1; a value out of range means unset.
QString accent_color_from_rgb(double red, double green, double blue);

}  // namespace velmora
