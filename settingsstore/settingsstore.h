#pragma once

#include <QString>
#include <QVariant>

#include <array>

class QSettings;

namespace velmora {

// The eighteen keys of the store; no other key is read or written anywhere.
enum class SettingKey {
    Theme,
    CustomAccentColor,
    Lang,
    GpuAccel,
    PreferredEncoder,
    PlaySound,
    Overwrite,
    RenamePattern,
    WmText,
    WmFont,
    WmSize,
    WmOpacity,
    FinishActionIndex,
    LastOutputDir,
    LastBrowseDir,
    Presets,  // the user's presets, a JSON array (engine/jobs/presets.h)
    WindowGeometry,  // the main window's normal geometry, "x,y,width,height" (app/windowsize.h)
    WindowMaximized,
};

enum class SettingKind { Text, Flag, Integer, Fraction };

struct SettingSpec
{
    SettingKey key;
    const char *name;  // the stored key, e.g. "last_output_dir"
    SettingKind kind;
    const char *default_value;  // the usual reader's default, as text
};

// The one table of keys, kinds and defaults.
const std::array<SettingSpec, 18> &settings_table();
const SettingSpec &setting_spec(SettingKey key);

enum class Flush { Later, Now };

// Every call opens its own handle (open_store) and drops it, so readers on worker threads and
// writers on the user-interface thread never share one. Reads never fail: an absent key gives
// the default.
namespace SettingsStore {

// A fresh handle on the store: QSettings("Dravik", "Velmora") in the system's own format (the
// registry key HKEY_CURRENT_USER\Software\Dravik\Velmora on Windows, an INI file under
// XDG_CONFIG_HOME on Linux). While QStandardPaths' test mode is on and the system's format is
// not a file of its own (the registry), an INI file at QSettings' user-scope INI path instead,
// so a test can never read or erase a real user's settings.
QSettings open_store();

// The stored text, or the given default (the table's default when none is given).
QString text(SettingKey key);
QString text(SettingKey key, const QString &default_text);

// A flag is on exactly when its text is "true"; an absent key compares the default instead.
bool flag(SettingKey key);

// Integer read with a default (finish_action_index, wm_size); a non-number reads as the default.
int integer(SettingKey key, int default_value);
int integer(SettingKey key);

// The fraction wm_opacity; a non-number reads as the default.
double fraction(SettingKey key, double default_value);
double fraction(SettingKey key);

bool contains(SettingKey key);

void set_text(SettingKey key, const QString &value, Flush flush = Flush::Later);
void set_flag(SettingKey key, bool on);  // always stored as the text "true" or "false"
void set_integer(SettingKey key, int value);
void set_fraction(SettingKey key, double value);
void remove(SettingKey key);

}  // namespace SettingsStore

}  // namespace velmora
