/*
 * Plays the system's asterisk alert sound as the notification sound.
 */
#include "platform/notificationsound.h"

#include <windows.h>

namespace velmora::platform {

void play_notification_sound()
{
    MessageBeep(MB_ICONASTERISK);
}

}  // namespace velmora::platform
