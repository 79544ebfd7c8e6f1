/*
 * Answers the appearance queries on Linux: registry reads return the caller's default, and the
 * theme and accent colour come from the desktop portal on the session bus.
 */
#include "platform/systemappearance.h"

#include "platform/linux/portalappearance.h"

#include <QDBusConnection>

namespace velmora {

std::optional<quint32> reg_dword(RegistryHive, const QString &, const QString &, std::optional<quint32> default_value)
{
    return default_value;  // there is no registry here
}

QString get_system_theme()
{
    return platform::portal_system_theme(QDBusConnection::sessionBus());
}

QString get_accent_color()
{
    return platform::portal_accent_color(QDBusConnection::sessionBus());
}

}  // namespace velmora
