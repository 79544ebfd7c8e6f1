#pragma once

#include "engine/jobs/jobrecords.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace velmora {

// A named target format and the options the options dialog sets, as the item-field table
// writes them ("fmt" first). Built-in presets come with the program and cannot be renamed or
// deleted; the user's own are kept in the settings store.
struct Preset
{
    QString name;
    QVector<QPair<QString, QString>> fields;  // key and text, as set_item_field takes them
    bool built_in = false;

    QString target() const;  // the "fmt" field, upper case
    bool operator==(const Preset &other) const;
};

// The presets every installation has, in menu order.
const QVector<Preset> &built_in_presets();

// A preset of the item's target and every option it has (fields never set stay out).
Preset preset_from_item(const QString &name, const FileItem &item);

// Writes the preset's fields into the item; the path stays. False, leaving the item as it
// was, when a field is unknown or holds no value of its kind.
bool apply_preset(const Preset &preset, FileItem &item);

// The preset's target is one of those offered for a file of this extension ("a row of its
// kind"): an MP3 preset fits every audio and video file, a JPG preset every picture.
bool preset_fits(const Preset &preset, const QString &ext);

// The user's presets as the store keeps them: a JSON array of {"name", "fields": {...}}.
QString presets_to_text(const QVector<Preset> &presets);

struct StoredPresets
{
    QVector<Preset> presets;  // the readable ones, in stored order
    QStringList skipped;  // one line per preset left out, saying which and why
};

// Reads what presets_to_text wrote. A damaged entry (not an object, no name, a name a
// built-in preset has or a second time, an unknown field or value) is left out and named
// in skipped; text that is no JSON array at all gives no presets and one line.
StoredPresets presets_from_text(const QString &text);

// Built-in presets, then the user's. Reads the store; `skipped` gets the lines of the
// damaged entries.
QVector<Preset> all_presets(QStringList *skipped = nullptr);
// The preset of that name among all_presets(), or null.
std::optional<Preset> find_preset(const QString &name);

// Saves, renames and deletes the user's presets in the store, touching only the entry named:
// stored entries this version cannot read stay as they are. False with *error when the name
// is empty or taken (save and rename), or names a built-in preset or none (rename, delete).
bool save_preset(const Preset &preset, QString *error);
bool rename_preset(const QString &name, const QString &new_name, QString *error);
bool delete_preset(const QString &name, QString *error);

}  // namespace velmora
