/*
 * Gives presets the names the window shows and checks the names a user wants to give one. Built-in
 * presets come from built_in_presets(), stored ones from all_presets(). A built-in preset is shown
 * through a catalogue key, found by matching its stored name against a fixed index table. The
 * user's own presets keep their stored names.
 */
#include "rows/presetview.h"

#include "fluent/infobar.h"
#include "fluent/messagebox.h"

#include <QtDebug>

#include <algorithm>

namespace velmora {

namespace {

// Long enough to be read: nothing else says why a preset is missing.
constexpr int WARNING_MS = 6000;

// The catalogue keys of the built-in presets' names, by their stored names.
struct BuiltInName
{
    int index;  // in built_in_presets()
    const char *key;
};

// Each entry pairs a position in built_in_presets() with a key. The index is checked against the
// vector's size first, so a shorter list leaves later entries unmatched.
constexpr BuiltInName BUILT_IN_NAMES[] = {
    {0, "preset_web_video"},
    {1, "preset_podcast"},
    {2, "preset_email_picture"},
    {3, "preset_lossless_audio"},
};

// Empty when no listed built-in preset carries `name`, which makes preset_display_name fall back
// to the stored name.
QString built_in_key(const QString &name)
{
    const QVector<Preset> &presets = built_in_presets();
    for (const BuiltInName &entry : BUILT_IN_NAMES) {
        if (entry.index < presets.size() && presets.at(entry.index).name == name) {
            return QString::fromLatin1(entry.key);
        }
    }
    return {};
}

}  // namespace

QString preset_display_name(const Preset &preset, const Translator &t)
{
    const QString key = preset.built_in ? built_in_key(preset.name) : QString();
    return key.isEmpty() ? preset.name : t(key, {});
}

QString preset_name_problem(const QString &name, const Translator &t, TakenNames taken, const QString &own)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        return t(QStringLiteral("preset_name_empty"), {});
    }
    for (const Preset &preset : built_in_presets()) {
        // Both names are tested, so a preset cannot be named after either the stored name or the
        // translated text of a built-in one.
        if (wanted == preset.name || wanted == preset_display_name(preset, t)) {
            return t(QStringLiteral("preset_name_built_in"), {});
        }
    }
    // Keeping a preset's current name is not refused. For example, own " Mine " and name "Mine"
    // both trim to "Mine", so the taken check is skipped.
    if (taken == TakenNames::Refused && wanted != own.trimmed()) {
        const QVector<Preset> presets = all_presets();
        const bool used = std::any_of(presets.begin(), presets.end(),
                                      [&wanted](const Preset &preset) { return preset.name == wanted; });
        if (used) {
            return t(QStringLiteral("preset_name_taken"), {});
        }
    }
    return {};
}

QVector<Preset> presets_with_warning(QWidget *warn_over, const Translator &t)
{
    QStringList skipped;
    QVector<Preset> presets = all_presets(&skipped);
    if (!skipped.isEmpty()) {
        for (const QString &line : skipped) {
            qWarning().noquote() << line;
        }
        // With no widget the skipped entries only reach the log.
        if (warn_over != nullptr) {
            fluent::InfoBar::warning(t(QStringLiteral("warning"), {}), t(QStringLiteral("presets_damaged"), {}),
                                     warn_over, WARNING_MS);
        }
    }
    return presets;
}

PresetQuestion message_box_question(QWidget *parent)
{
    return [parent](const QString &title, const QString &text) {
        fluent::MessageBox box(title, text, parent);
        // True only for Accepted; exec() runs a modal loop until the box closes.
        return box.exec() == QDialog::Accepted;
    };
}

}  // namespace velmora
