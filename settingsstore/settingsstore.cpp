/*
 * Keeps one table that maps each SettingKey to its stored name, kind and default text, and reads
 * or writes values through a fresh QSettings handle on every call. Readers fall back to the
 * table's default text, converted to int or double as needed; the typed getters also return the
 * default when the stored value does not convert. Flags are written and compared as the text
 * "true" or "false".
 */
#include "settingsstore/settingsstore.h"

#include <QSettings>
#include <QStandardPaths>

namespace velmora {

namespace {

// Rows must follow SettingKey's order, because setting_spec indexes by the enum value. For
// example, GpuAccel is 3 and TABLE[3] is gpu_accel. The size 18 must match the enum's count.
constexpr std::array<SettingSpec, 18> TABLE = {{
    {SettingKey::Theme, "theme", SettingKind::Text, "auto"},
    {SettingKey::CustomAccentColor, "custom_accent_color", SettingKind::Text, ""},
    {SettingKey::Lang, "lang", SettingKind::Text, ""},
    {SettingKey::GpuAccel, "gpu_accel", SettingKind::Flag, "false"},
    {SettingKey::PreferredEncoder, "preferred_encoder", SettingKind::Text, "Auto"},
    {SettingKey::PlaySound, "play_sound", SettingKind::Flag, "true"},
    {SettingKey::Overwrite, "overwrite", SettingKind::Flag, "true"},
    {SettingKey::RenamePattern, "rename_pattern", SettingKind::Text, "{name}"},
    {SettingKey::WmText, "wm_text", SettingKind::Text, ""},
    {SettingKey::WmFont, "wm_font", SettingKind::Text, "Arial"},
    {SettingKey::WmSize, "wm_size", SettingKind::Integer, "72"},
    {SettingKey::WmOpacity, "wm_opacity", SettingKind::Fraction, "0.7"},
    {SettingKey::FinishActionIndex, "finish_action_index", SettingKind::Integer, "0"},
    {SettingKey::LastOutputDir, "last_output_dir", SettingKind::Text, ""},
    {SettingKey::LastBrowseDir, "last_browse_dir", SettingKind::Text, ""},
    {SettingKey::Presets, "presets", SettingKind::Text, "[]"},
    {SettingKey::WindowGeometry, "window_geometry", SettingKind::Text, ""},
    {SettingKey::WindowMaximized, "window_maximized", SettingKind::Flag, "false"},
}};

QString name_of(SettingKey key)
{
    return QString::fromLatin1(setting_spec(key).name);
}

QString default_of(SettingKey key)
{
    return QString::fromLatin1(setting_spec(key).default_value);
}

}  // namespace

const std::array<SettingSpec, 18> &settings_table()
{
    return TABLE;
}

const SettingSpec &setting_spec(SettingKey key)
{
    // at() throws std::out_of_range for a value past the table instead of reading beyond it.
    return TABLE.at(static_cast<std::size_t>(key));
}

namespace SettingsStore {

QSettings open_store()
{
    const QString organisation = QStringLiteral("Dravik");
    const QString application = QStringLiteral("Velmora");
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // The native store is shared by every process of the user; a setting-up test clears it.
    if (QStandardPaths::isTestModeEnabled()) {
        // In test mode, an INI file in the user scope replaces the native store.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    }
#endif
    return QSettings(organisation, application);
}

QString text(SettingKey key)
{
    return text(key, default_of(key));
}

QString text(SettingKey key, const QString &default_text)
{
    QSettings store = open_store();
    return store.value(name_of(key), default_text).toString();
}

bool flag(SettingKey key)
{
    // An absent key compares its table default, so PlaySound reads as on. A stored "1" or "True"
    // reads as off.
    return text(key) == QLatin1String("true");
}

int integer(SettingKey key, int default_value)
{
    QSettings store = open_store();
    bool ok = false;
    // Example: a stored "abc" fails toInt, so ok stays false and the default is returned. An
    // absent key yields the default itself.
    const int value = store.value(name_of(key), default_value).toInt(&ok);
    return ok ? value : default_value;
}

int integer(SettingKey key)
{
    // The table default text converts here, for example "72" for wm_size becomes 72.
    return integer(key, default_of(key).toInt());
}

double fraction(SettingKey key, double default_value)
{
    QSettings store = open_store();
    bool ok = false;
    const double value = store.value(name_of(key), default_value).toDouble(&ok);
    return ok ? value : default_value;
}

double fraction(SettingKey key)
{
    return fraction(key, default_of(key).toDouble());
}

bool contains(SettingKey key)
{
    QSettings store = open_store();
    return store.contains(name_of(key));
}

void set_text(SettingKey key, const QString &value, Flush flush)
{
    QSettings store = open_store();
    store.setValue(name_of(key), value);
    if (flush == Flush::Now) {
        // Flush::Now writes before returning. Otherwise writing is left to QSettings, which saves
        // unsaved changes when the handle is destroyed at the end of this call.
        store.sync();
    }
}

void set_flag(SettingKey key, bool on)
{
    // Stored as text, so flag()'s comparison with "true" matches.
    set_text(key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

void set_integer(SettingKey key, int value)
{
    QSettings store = open_store();
    store.setValue(name_of(key), value);
}

void set_fraction(SettingKey key, double value)
{
    QSettings store = open_store();
    store.setValue(name_of(key), value);
}

void remove(SettingKey key)
{
    QSettings store = open_store();
    store.remove(name_of(key));
}

}  // namespace SettingsStore

}  // namespace velmora
