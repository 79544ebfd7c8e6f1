/*
 * Shows progress on the program's dock icon through a launcher-entry Update signal on the session
 * bus; the window handle is unused.
 */
#include "platform/taskbarprogress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace velmora {

void set_taskbar_progress(quintptr, int value, int total, TaskbarState state)
{
    // The launcher-entry signal that docks (KDE, Dash to Dock, Plank) show on the app's icon.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no session bus there is nowhere to send the signal, so the update is dropped.
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage update =
        QDBusMessage::createSignal(QStringLiteral("/com/dravik/velmora/launcher"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    QVariantMap properties;
    // A fraction clamped to 0–1: 3 of 4 gives 0.75, and a total of 0 or less gives 0, never a
    // division by zero.
    properties.insert(QStringLiteral("progress"),
                      total > 0 ? qBound(0.0, static_cast<double>(value) / total, 1.0) : 0.0);
    // Every state except NoProgress keeps the bar shown.
    properties.insert(QStringLiteral("progress-visible"), state != TaskbarState::NoProgress);
    update << QStringLiteral("application://velmora.desktop") << properties;
    bus.send(update);
}

}  // namespace velmora
