#pragma once

#include <QString>

class QDBusConnection;

namespace velmora::platform {

// Reads org.freedesktop.appearance from the desktop portal (org.freedesktop.portal.Settings)
// on the given bus, waiting at most PORTAL_TIMEOUT_MS. Without a bus, a portal or the key
// they give what get_system_theme and get_accent_color give when nothing can be read.
QString portal_system_theme(const QDBusConnection &bus);
QString portal_accent_color(const QDBusConnection &bus);

constexpr int PORTAL_TIMEOUT_MS = 500;

}  // namespace velmora::platform
