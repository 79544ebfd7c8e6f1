#include "platform/notificationsound.h"

#include <QProcess>
#include <QStandardPaths>

namespace velmora::platform {

void play_notification_sound()
{
    const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    if (player.isEmpty()) {
        return;
    }
    QProcess::startDetached(player,
                            {QStringLiteral("--id=complete"), QStringLiteral("--description=Velmora")});
}

}  // namespace velmora::platform
