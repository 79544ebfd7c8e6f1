/*
 * Builds the window program's services from the platform's own implementations and lends them out
 * by reference. ProgramServices owns each one, and window() bundles references to them in a
 * WindowServices, so it must outlive the window that uses them.
 */
#include "app/services.h"

#include "platform/filemanager.h"
#include "platform/notificationsound.h"
#include "platform/power.h"
#include "platform/wakelock.h"
#include "rows/optionsprobe.h"
#include "rows/previewmaker.h"

namespace velmora {

DesktopEffects DesktopEffects::system()
{
    DesktopEffects effects;
    // Forwards each update to the platform's taskbar progress; the window handle travels as a
    // plain integer.
    effects.taskbar = [](quintptr window, int value, int total, TaskbarState state) {
        set_taskbar_progress(window, value, total, state);
    };
    effects.sound = [] { platform::play_notification_sound(); };
    return effects;
}

ProgramServices::ProgramServices()
    : _file_manager(platform::make_system_file_manager())
    , _power(platform::make_system_power_control())
    , _wake_lock(platform::make_system_wake_lock())
    , _effects(DesktopEffects::system())
    , _probes(std::make_unique<ProbePool>())
    , _previews(std::make_unique<PreviewMaker>())
{
}

ProgramServices::~ProgramServices() = default;

WindowServices ProgramServices::window() const
{
    return {*_file_manager, *_power, *_wake_lock, _effects, *_previews, *_probes};
}

}  // namespace velmora
