#include "engine/enginesettings.h"

#include "settingsstore/settingsstore.h"

#include <QMutex>
#include <QMutexLocker>

namespace velmora {

namespace {

QMutex g_source_mutex;
EngineSettingsSource g_source;

}  // namespace

void set_engine_settings_source(EngineSettingsSource source)
{
    QMutexLocker lock(&g_source_mutex);
    g_source = std::move(source);
}

EngineSettings read_engine_settings()
{
    EngineSettingsSource source;
    {
        QMutexLocker lock(&g_source_mutex);
        source = g_source;
    }
    return source ? source() : read_engine_settings_from_store();
}

EngineSettings read_engine_settings_from_store()
{
    EngineSettings settings;
    settings.rename_pattern = SettingsStore::text(SettingKey::RenamePattern);
    settings.gpu_accel = SettingsStore::flag(SettingKey::GpuAccel);
    settings.preferred_encoder = SettingsStore::text(SettingKey::PreferredEncoder);
    settings.wm_font = SettingsStore::text(SettingKey::WmFont).toLower();
    settings.wm_size = SettingsStore::integer(SettingKey::WmSize);
    settings.wm_opacity = SettingsStore::fraction(SettingKey::WmOpacity);
    return settings;
}

}  // namespace velmora
