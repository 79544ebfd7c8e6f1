/*
 * Keeps the built-in presets in code and the user's presets as a JSON array in the settings store,
 * and checks every field by trying it on a scratch FileItem through set_item_field. Reading parses
 * the whole stored text, leaves out damaged entries with a reason, and puts the built-in presets
 * first. Writing reloads the raw stored array and changes only the entry whose trimmed name
 * matches, so entries that cannot be read stay as they were. Every lookup of the user's presets
 * reads the store again.
 */
#include "engine/jobs/presets.h"

#include "engine/jobs/itemfields.h"
#include "engine/jobs/mediakinds.h"
#include "settingsstore/settingsstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace velmora {

namespace {

Preset built_in(const char *name, std::initializer_list<QPair<QString, QString>> fields)
{
    return {QString::fromUtf8(name), QVector<QPair<QString, QString>>(fields), true};
}

QPair<QString, QString> field(const char *key, const char *text)
{
    // Keys and option texts are taken as Latin-1; preset names go through UTF-8 in built_in
    // because one holds a multiplication sign.
    return {QString::fromLatin1(key), QString::fromLatin1(text)};
}

// Whether every field names a known key and holds a value of it, tried on a scratch item.
QString field_problem(const QVector<QPair<QString, QString>> &fields)
{
    // A fresh item, so checking never touches a real row; the error of the first failing field is
    // returned and later fields are not tried.
    FileItem scratch;
    for (const auto &[key, text] : fields) {
        QString error;
        if (!set_item_field(scratch, key, text, &error)) {
            return error;
        }
    }
    return {};
}

bool is_built_in_name(const QString &name)
{
    const QVector<Preset> &presets = built_in_presets();
    return std::any_of(presets.begin(), presets.end(), [&name](const Preset &preset) { return preset.name == name; });
}

QJsonObject preset_object(const Preset &preset)
{
    QJsonObject fields;
    for (const auto &[key, text] : preset.fields) {
        fields.insert(key, text);
    }
    return QJsonObject {{QStringLiteral("name"), preset.name}, {QStringLiteral("fields"), fields}};
}

// The stored entries as they are, damaged ones included: changing one preset never drops
// another that this version could not read.
QJsonArray stored_entries()
{
    // A missing, unparsable or non-array store gives an empty array, so a save on top of
    // unreadable text replaces it with the new list.
    const QJsonDocument document = QJsonDocument::fromJson(SettingsStore::text(SettingKey::Presets).toUtf8());
    return document.isArray() ? document.array() : QJsonArray();
}

void store(const QJsonArray &entries)
{
    SettingsStore::set_text(SettingKey::Presets,
                            QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)), Flush::Now);
}

int entry_index(const QJsonArray &entries, const QString &name)
{
    for (int index = 0; index < entries.size(); ++index) {
        // Stored names are trimmed before comparing, as presets_from_text does, so " Clips" in the
        // store matches "Clips"; with duplicates the first entry wins.
        if (entries.at(index).toObject().value(QStringLiteral("name")).toString().trimmed() == name) {
            return index;
        }
    }
    return -1;
}

int index_of(const QVector<Preset> &presets, const QString &name)
{
    const auto found =
        std::find_if(presets.begin(), presets.end(), [&name](const Preset &preset) { return preset.name == name; });
    return found == presets.end() ? -1 : static_cast<int>(found - presets.begin());
}

bool fail(QString *error, const QString &text)
{
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

}  // namespace

QString Preset::target() const
{
    for (const auto &[key, text] : fields) {
        if (key == QLatin1String("fmt")) {
            // The first "fmt" field wins; upper case makes a stored "mp4" read as "MP4", the way
            // the built-in presets write it.
            return text.toUpper();
        }
    }
    return {};
}

bool Preset::operator==(const Preset &other) const
{
    // Fields compare in order, so the same options in another order make two presets unequal.
    return name == other.name && fields == other.fields && built_in == other.built_in;
}

const QVector<Preset> &built_in_presets()
{
    // Built once on the first call; the returned reference stays valid for the whole program.
    static const QVector<Preset> presets = {
        built_in("Web video (MP4, 720p)",
                 {field("fmt", "MP4"), field("resolution", "1280x720"), field("bitrate", "128k")}),
        built_in("Podcast (MP3, 96 kbit/s)", {field("fmt", "MP3"), field("bitrate", "96k")}),
        built_in("E-mail picture (JPG, 1280\u00d7720)",
                 {field("fmt", "JPG"), field("resolution", "1280x720"), field("bg_color", "#FFFFFF")}),
        built_in("Lossless audio (FLAC)", {field("fmt", "FLAC")}),
    };
    return presets;
}

Preset preset_from_item(const QString &name, const FileItem &item)
{
    Preset preset;
    preset.name = name;
    // Fields follow the item-field table's order, the order presets_from_text rebuilds, so a saved
    // preset reads back with its fields in the same order.
    for (const ItemField &item_field : item_fields()) {
        if (const std::optional<QString> text = item_field.read(item)) {
            preset.fields.append({item_field.key, *text});
        }
    }
    return preset;
}

bool apply_preset(const Preset &preset, FileItem &item)
{
    // Every field is checked before any is written, so a bad field late in the list cannot leave
    // the item half changed.
    if (!field_problem(preset.fields).isEmpty()) {
        return false;
    }
    for (const auto &[key, text] : preset.fields) {
        set_item_field(item, key, text, nullptr);
    }
    return true;
}

bool preset_fits(const Preset &preset, const QString &ext)
{
    const QString target = preset.target();
    return !target.isEmpty() && targets_for(ext).contains(target);
}

QString presets_to_text(const QVector<Preset> &presets)
{
    QJsonArray array;
    for (const Preset &preset : presets) {
        array.append(preset_object(preset));
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

StoredPresets presets_from_text(const QString &text)
{
    StoredPresets stored;
    QJsonParseError parse_error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse_error);
    // Valid JSON that is not an array, such as an object, leaves the parser at NoError, hence "not
    // a list".
    if (!document.isArray()) {
        stored.skipped << QStringLiteral("The stored presets are not readable (%1); none were loaded.")
                              .arg(parse_error.error == QJsonParseError::NoError ? QStringLiteral("not a list")
                                                                                 : parse_error.errorString());
        return stored;
    }
    const QJsonArray array = document.array();
    for (int index = 0; index < array.size(); ++index) {
        const QJsonObject object = array.at(index).toObject();
        const QString name = object.value(QStringLiteral("name")).toString().trimmed();
        // A nameless third entry is reported as "#3"; a named one by its name in quotes.
        const QString label =
            name.isEmpty() ? QStringLiteral("#%1").arg(index + 1) : QLatin1Char('"') + name + QLatin1Char('"');
        if (name.isEmpty() || !object.value(QStringLiteral("fields")).isObject()) {
            stored.skipped << QStringLiteral("Preset %1 skipped: it has no name or no options.").arg(label);
            continue;
        }
        // The first stored entry of a name wins; later ones, and any that take a built-in name,
        // are reported.
        if (is_built_in_name(name) || index_of(stored.presets, name) >= 0) {
            stored.skipped << QStringLiteral("Preset %1 skipped: the name is taken.").arg(label);
            continue;
        }
        Preset preset;
        preset.name = name;
        const QJsonObject fields = object.value(QStringLiteral("fields")).toObject();
        // In the item-field table's order, whatever order the store kept.
        bool readable = true;
        // A value that is not text stops the walk and marks the entry unreadable; fields after it
        // in table order are not collected.
        for (const ItemField &item_field : item_fields()) {
            const QJsonValue value = fields.value(item_field.key);
            if (value.isUndefined()) {
                continue;
            }
            if (!value.isString()) {
                readable = false;
                break;
            }
            preset.fields.append({item_field.key, value.toString()});
        }
        // Unknown keys need their own check, since the walk above only looks up known keys; they
        // are reported ahead of a non-text value.
        const QStringList keys = fields.keys();
        const auto unknown =
            std::find_if(keys.cbegin(), keys.cend(), [](const QString &key) { return item_field(key) == nullptr; });
        const QString problem = unknown != keys.cend() ? QStringLiteral("unknown field: ") + *unknown
            : !readable                                ? QStringLiteral("an option is not text")
                                                       : field_problem(preset.fields);
        // An entry whose fields are all valid but that has no "fmt" is still dropped; preset_fits
        // would match it to no extension.
        if (!problem.isEmpty() || preset.target().isEmpty()) {
            stored.skipped << QStringLiteral("Preset %1 skipped: %2.")
                                  .arg(label, problem.isEmpty() ? QStringLiteral("no target format") : problem);
            continue;
        }
        stored.presets.append(preset);
    }
    return stored;
}

QVector<Preset> all_presets(QStringList *skipped)
{
    const StoredPresets stored = presets_from_text(SettingsStore::text(SettingKey::Presets));
    if (skipped != nullptr) {
        *skipped = stored.skipped;
    }
    return built_in_presets() + stored.presets;
}

std::optional<Preset> find_preset(const QString &name)
{
    // Built-in presets come first, and loading drops stored entries with a built-in name, so a
    // built-in name always finds the built-in preset.
    const QVector<Preset> presets = all_presets();
    const int index = index_of(presets, name);
    return index < 0 ? std::nullopt : std::optional<Preset>(presets.at(index));
}

bool save_preset(const Preset &preset, QString *error)
{
    const QString name = preset.name.trimmed();
    if (name.isEmpty()) {
        return fail(error, QStringLiteral("A preset needs a name."));
    }
    if (is_built_in_name(name)) {
        return fail(error, QStringLiteral("A built-in preset has that name."));
    }
    const QString problem = field_problem(preset.fields);
    if (!problem.isEmpty()) {
        return fail(error, problem);
    }
    QJsonArray entries = stored_entries();
    Preset saved = preset;
    saved.name = name;
    // An existing entry of that name, readable or not, is replaced where it stands and keeps its
    // place in the menu; otherwise the preset is appended.
    const int index = entry_index(entries, name);
    if (index >= 0) {
        entries.replace(index, preset_object(saved));
    } else {
        entries.append(preset_object(saved));
    }
    store(entries);
    return true;
}

bool rename_preset(const QString &name, const QString &new_name, QString *error)
{
    const QString wanted = new_name.trimmed();
    if (is_built_in_name(name)) {
        return fail(error, QStringLiteral("A built-in preset cannot be renamed."));
    }
    QJsonArray entries = stored_entries();
    const int index = entry_index(entries, name);
    if (index < 0) {
        return fail(error, QStringLiteral("No preset has that name."));
    }
    if (wanted.isEmpty()) {
        return fail(error, QStringLiteral("A preset needs a name."));
    }
    // Renaming to the same name passes and rewrites the entry unchanged; any other new name must
    // be free among the built-in presets and every stored entry, readable or not.
    if (wanted != name && (is_built_in_name(wanted) || entry_index(entries, wanted) >= 0)) {
        return fail(error, QStringLiteral("Another preset has that name."));
    }
    QJsonObject renamed = entries.at(index).toObject();
    // Only the name changes; the stored fields stay exactly as they were, even ones this code
    // cannot read.
    renamed.insert(QStringLiteral("name"), wanted);
    entries.replace(index, renamed);
    store(entries);
    return true;
}

bool delete_preset(const QString &name, QString *error)
{
    if (is_built_in_name(name)) {
        return fail(error, QStringLiteral("A built-in preset cannot be deleted."));
    }
    QJsonArray entries = stored_entries();
    const int index = entry_index(entries, name);
    if (index < 0) {
        return fail(error, QStringLiteral("No preset has that name."));
    }
    // Only the first entry with the name is removed; a duplicate stored after it remains.
    entries.removeAt(index);
    store(entries);
    return true;
}

}  // namespace velmora
