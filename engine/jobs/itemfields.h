#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace velmora {

// One field of a FileItem that the user sets: every member but its path. The options dialog's
// save, velmora-cli's --set and the apply-to-all action all go through this one table, so a
// field added to FileItem is known to all three once it has its row here.
struct ItemField
{
    QString key;  // as --set and the options dialog's controls name it
    // Sets the field from its text: numbers are parsed, times and frame rates trimmed. False,
    // leaving the field as it was, when the text is no value of the field.
    std::function<bool(FileItem &item, const QString &text)> write;
    // The field as text; none for an optional field never set.
    std::function<std::optional<QString>(const FileItem &item)> read;
    // Apply-to-all: the field of `from` into `to`; an optional field `from` never had leaves
    // the one of `to` alone.
    std::function<void(const FileItem &from, FileItem &to)> copy;
};

// FileItem's members apart from its path; itemfields.cpp holds the build to the real count.
constexpr std::size_t ITEM_FIELD_COUNT = 14;

// In the order of FileItem's members.
const std::vector<ItemField> &item_fields();
// The field of that key, or null.
const ItemField *item_field(const QString &key);

// Sets one field by key; false, with *error when error is not null, for an unknown key or a
// value that is not one of the field.
bool set_item_field(FileItem &item, const QString &key, const QString &text, QString *error);

// Every field of `from` into `to`, as apply-to-all does; the path stays.
void copy_item_fields(const FileItem &from, FileItem &to);

}  // namespace velmora
