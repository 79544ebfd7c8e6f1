/*
 * Copies each engine setting out of the settings store into a fresh EngineSettings value, so later
 * changes to the store leave it as it is.
 */
#include "engine/enginesettings.h"

#include "settings/core/settingsstore.h"

namespace velmora {

EngineSettings engine_settings_from_store()
{
    EngineSettings settings;
    settings.overwrite = SettingsStore::flag(SettingKey::Overwrite);
    settings.rename_pattern = SettingsStore::text(SettingKey::RenamePattern);
    settings.gpu_accel = SettingsStore::flag(SettingKey::GpuAccel);
    settings.preferred_encoder = SettingsStore::text(SettingKey::PreferredEncoder);
    // Lower-cased to keep the record's rule that wm_font is lower case, whatever case the store
    // holds.
    settings.wm_font = SettingsStore::text(SettingKey::WmFont).toLower();
    settings.wm_size = SettingsStore::integer(SettingKey::WmSize);
    settings.wm_opacity = SettingsStore::fraction(SettingKey::WmOpacity);
    return settings;
}

}  // namespace velmora
