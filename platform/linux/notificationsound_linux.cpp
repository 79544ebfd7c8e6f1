/*
 * Plays the desktop's completion sound through canberra-gtk-play, without waiting, when that
 * program can be found; otherwise nothing happens.
 */
#include "platform/notificationsound.h"

#include "platform/programlookup.h"

#include <QProcess>

namespace velmora::platform {

void play_notification_sound()
{
    const QString player = find_program(QStringLiteral("canberra-gtk-play"));
    if (player.isEmpty()) {
        return;
    }
    QProcess::startDetached(player, {QStringLiteral("--id=complete"), QStringLiteral("--description=Velmora")});
}

}  // namespace velmora::platform
