/*
 * Keeps a measured run off the user's desktop and settings. PrivateSettings swaps in temporary
 * config and runtime folders, store_run_settings records the output folder and a quiet finish, and
 * QuietServices hands the window its usual services with no-op desktop effects. show_quiet_window
 * then confirms the window took the folder. The order is PrivateSettings before the application
 * object, apply() after it, the stored settings before the window is built, and the window shown
 * last.
 */
#include "bench/benchsetup.h"

#include "app/converterui.h"
#include "app/mainpage.h"
#include "settingsstore/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace velmora::bench {

PrivateSettings::PrivateSettings()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(_config.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(_runtime.path()));
}

void PrivateSettings::apply() const
{
    QStandardPaths::setTestModeEnabled(true);
    // Both native and INI formats point at the private folder, so a store using either format
    // reads and writes there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _config.path());
}

void store_run_settings(const QString &output_dir)
{
    QDir().mkpath(output_dir);
    SettingsStore::set_text(SettingKey::LastOutputDir, output_dir, Flush::Now);
    SettingsStore::set_integer(SettingKey::FinishActionIndex, 0);
    SettingsStore::set_flag(SettingKey::PlaySound, false);
}

QuietServices::QuietServices()
{
    _quiet.taskbar = [](quintptr, int, int, TaskbarState) {};
    _quiet.sound = [] {};
}

WindowServices QuietServices::window() const
{
    const WindowServices system = _program.window();
    // Every system service passes through unchanged except the desktop effects, which become the
    // no-op _quiet.
    return {system.file_manager, system.power, system.wake_lock, _quiet, system.previews, system.probes};
}

PreviewMaker &QuietServices::previews() const
{
    return _program.previews();
}

bool show_quiet_window(ConverterUI &window, const QString &output_dir)
{
    window.show();
    QCoreApplication::processEvents();
    if (window.main_page()->output_dir() != output_dir) {
        std::fprintf(stderr, "the window did not take the output folder %s\n", qPrintable(output_dir));
        return false;
    }
    return true;
}

}  // namespace velmora::bench
