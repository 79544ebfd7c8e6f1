#pragma once

#include "translations/translations.h"

#include <functional>

class QObject;
class QWidget;

namespace velmora {

// What the settings page needs from the window and the machine. The defaults are the real
// program's; tests replace the machine parts.
struct SettingsPageHooks
{
    SettingsPageHooks();

    // The back button: switch to the main page (the window's toggle_settings_panel).
    std::function<void()> toggle_page;
    // Whether a discrete GPU is present, answered on the user-interface thread while the
    // receiver exists (ask_discrete_gpu: in the background, once per process).
    std::function<void(QObject *receiver, std::function<void(bool)> done)> ask_discrete_gpu;
    // Adds (true) or removes (false) the right-click entry (toggle_context_menu).
    std::function<bool(bool enable)> toggle_context_menu;
    // How long "ffmpeg -version" may run before the check gives up.
    int ffmpeg_timeout_ms;
};

// The window's build_settings_panel: a new settings page (object name "settingsPage") in the
// current theme and language, showing the store as it is now. Building writes nothing to the
// store; every control writes its key the moment the user changes it. The window places the
// page (index 1 of its stack). Notices go to the page's top-level window.
QWidget *build_settings_panel(const Translator &t, const SettingsPageHooks &hooks, QWidget *parent);

}  // namespace velmora
