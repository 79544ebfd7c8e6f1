/*
 * Reads the color scheme and the accent color from the desktop portal's Settings interface with a
 * blocking call. read_appearance sends the call and unwraps the reply. The two public functions
 * check the unwrapped type and pass the value to shared converters. When the bus, the reply or the
 * type is not what they expect, they fall back to the defaults.
 */
#include "platform/linux/portalappearance.h"

#include "platform/systemappearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace velmora::platform {

namespace {

QVariant read_appearance(const QDBusConnection &bus, const QString &key)
{
    if (!bus.isConnected()) {
        return {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << key;
    const QDBusMessage reply = bus.call(call, QDBus::Block, PORTAL_TIMEOUT_MS);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // Read wraps the value in one variant more than it declares; unwrap all of them.
    QVariant value = reply.arguments().constFirst();
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

QString portal_system_theme(const QDBusConnection &bus)
{
    const QVariant value = read_appearance(bus, QStringLiteral("color-scheme"));
    // color-scheme must arrive as an unsigned integer; any other type is passed on as nullopt.
    if (value.userType() != QMetaType::UInt) {
        return system_theme_from_color_scheme(std::nullopt);
    }
    return system_theme_from_color_scheme(value.toUInt());
}

QString portal_accent_color(const QDBusConnection &bus)
{
    const QVariant value = read_appearance(bus, QStringLiteral("accent-color"));
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        return fallback_accent_color();
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    // The accent must be a structure of three doubles; any other signature is treated as no
    // accent.
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return fallback_accent_color();
    }
    double red = -1;
    double green = -1;
    double blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return accent_color_from_rgb(red, green, blue);
}

}  // namespace velmora::platform
