/*
 * Builds one table of FileItem fields, shared by the options dialog, --set and apply-to-all. Each
 * row pairs a key with write, read and copy functions. Row builders bind a pointer to a FileItem
 * member into lambdas, so one builder serves every plain text member and another every optional
 * text member; fmt, gif_frame and volume have their own rows for their access or number parsing.
 * item_fields() builds the table once, item_field() finds a row by key, and set_item_field() and
 * copy_item_fields() run rows against an item.
 */
#include "engine/jobs/itemfields.h"

#include <algorithm>

namespace velmora {

// Names every member of FileItem: a member added to it stops the build here until the count
// above and the table below have it too.
void file_item_members_are_named(const FileItem &item);
void file_item_members_are_named(const FileItem &item)
{
    // The structured binding must name exactly as many identifiers as FileItem has non-static data
    // members, so adding or removing a member fails to compile here; the names themselves are
    // never used.
    [[maybe_unused]] const auto &[path, fmt, ico_size, bg_color, gif_frame, bitrate, resolution, audio_bg_mode,
                                  audio_bg_path, volume, fps, audio_stream, sub_stream, start_time, end_time] = item;
    // The binding lists 15 names, path plus one per row, so this ties ITEM_FIELD_COUNT to the
    // member list the binding checked.
    static_assert(ITEM_FIELD_COUNT + 1 == 15, "one row per FileItem member but its path");
}

namespace {

enum class Clean { AsTyped, Trimmed };

// Trimmed drops leading and trailing whitespace, so " 1:30 " is stored as "1:30"; AsTyped keeps
// the text exactly as given.
QString cleaned(const QString &text, Clean clean)
{
    return clean == Clean::Trimmed ? text.trimmed() : text;
}

// Row for a plain QString member: write stores the text unchanged and never fails, so any text,
// empty included, is accepted, and read always yields a value.
ItemField text_field(const char *key, QString FileItem::*member)
{
    return {QString::fromLatin1(key),
            [member](FileItem &item, const QString &text) {
                item.*member = text;
                return true;
            },
            [member](const FileItem &item) { return std::optional<QString>(item.*member); },
            [member](const FileItem &from, FileItem &to) { to.*member = from.*member; }};
}

// Row for an optional text member: any write makes it present, even with empty text, which is how
// an empty audio_stream differs from one never set; copy skips an absent source and so never
// clears the target's value.
ItemField optional_text_field(const char *key, std::optional<QString> FileItem::*member, Clean clean)
{
    return {QString::fromLatin1(key),
            [member, clean](FileItem &item, const QString &text) {
                item.*member = cleaned(text, clean);
                return true;
            },
            [member](const FileItem &item) { return item.*member; },
            [member](const FileItem &from, FileItem &to) {
                if (from.*member) {
                    to.*member = from.*member;
                }
            }};
}

// fmt is a SharedText, reached through set() and get() under its mutex rather than a member
// pointer; copy writes into the target's own state, so readers already taken from `to` see the new
// format.
ItemField target_field()
{
    return {QStringLiteral("fmt"),
            [](FileItem &item, const QString &text) {
                item.fmt.set(text);
                return true;
            },
            [](const FileItem &item) { return std::optional<QString>(item.fmt.get()); },
            [](const FileItem &from, FileItem &to) { to.fmt.set(from.fmt.get()); }};
}

ItemField gif_frame_field()
{
    return {QStringLiteral("gif_frame"),
            [](FileItem &item, const QString &text) {
                bool ok = false;
                // toInt fails on text that is not a whole number, such as "2.5" or "", leaving
                // gif_frame unchanged and returning false so set_item_field reports it.
                const int frame = text.toInt(&ok);
                if (ok) {
                    item.gif_frame = frame;
                }
                return ok;
            },
            [](const FileItem &item) { return std::optional<QString>(QString::number(item.gif_frame)); },
            [](const FileItem &from, FileItem &to) { to.gif_frame = from.gif_frame; }};
}

ItemField volume_field()
{
    return {QStringLiteral("volume"),
            [](FileItem &item, const QString &text) {
                bool ok = false;
                // Same pattern as gif_frame: "0.75" stores 0.75, while "loud" returns false and
                // keeps the old volume.
                const double volume = text.toDouble(&ok);
                if (ok) {
                    item.volume = volume;
                }
                return ok;
            },
            [](const FileItem &item) {
                // An unset volume reads as no value rather than "1", so a caller can tell never
                // set from set to the default.
                return item.volume ? std::optional<QString>(QString::number(*item.volume)) : std::nullopt;
            },
            [](const FileItem &from, FileItem &to) {
                if (from.volume) {
                    to.volume = from.volume;
                }
            }};
}

// Fourteen rows in FileItem's member order after path, matching ITEM_FIELD_COUNT; fps and the
// times are trimmed, the track selections kept as typed.
std::vector<ItemField> make_fields()
{
    return {
        target_field(),
        text_field("ico_size", &FileItem::ico_size),
        text_field("bg_color", &FileItem::bg_color),
        gif_frame_field(),
        text_field("bitrate", &FileItem::bitrate),
        text_field("resolution", &FileItem::resolution),
        text_field("audio_bg_mode", &FileItem::audio_bg_mode),
        text_field("audio_bg_path", &FileItem::audio_bg_path),
        volume_field(),
        optional_text_field("fps", &FileItem::fps, Clean::Trimmed),
        optional_text_field("audio_stream", &FileItem::audio_stream, Clean::AsTyped),
        optional_text_field("sub_stream", &FileItem::sub_stream, Clean::AsTyped),
        optional_text_field("start_time", &FileItem::start_time, Clean::Trimmed),
        optional_text_field("end_time", &FileItem::end_time, Clean::Trimmed),
    };
}

}  // namespace

const std::vector<ItemField> &item_fields()
{
    // Function-local static: built once on first call with thread-safe initialisation, and the
    // returned reference stays valid for the rest of the program.
    static const std::vector<ItemField> fields = make_fields();
    return fields;
}

const ItemField *item_field(const QString &key)
{
    const std::vector<ItemField> &fields = item_fields();
    // Linear search over the rows with an exact, case-sensitive match, so "FPS" finds nothing.
    const auto found = std::find_if(fields.begin(), fields.end(), [&key](const ItemField &field) { return field.key == key; });
    return found == fields.end() ? nullptr : &*found;
}

bool set_item_field(FileItem &item, const QString &key, const QString &text, QString *error)
{
    const ItemField *field = item_field(key);
    if (field == nullptr) {
        if (error != nullptr) {
            *error = QStringLiteral("unknown field: ") + key;
        }
        return false;
    }
    // Every row's write returns false only when a number fails to parse, so this message fits
    // every failing write.
    if (!field->write(item, text)) {
        if (error != nullptr) {
            *error = QStringLiteral("not a number for ") + key + QStringLiteral(": ") + text;
        }
        return false;
    }
    return true;
}

void copy_item_fields(const FileItem &from, FileItem &to)
{
    // Rows run in table order; path has no row, so `to` keeps its path, and optional fields absent
    // in `from` stay as they were in `to`.
    for (const ItemField &field : item_fields()) {
        field.copy(from, to);
    }
}

}  // namespace velmora
