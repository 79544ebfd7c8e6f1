#pragma once

namespace velmora::platform {

// The system's "task finished" sound (Windows: MessageBeep(MB_ICONASTERISK); Linux: the
// sound theme's "complete" event through canberra-gtk-play when it is installed). Returns at
// once; failures are ignored.
void play_notification_sound();

}  // namespace velmora::platform
