#pragma once

#include "platform/fontsource.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

namespace velmora {

// Installed font names (lower case, without parenthesised parts) to font file paths, in the
// order names were first inserted. Replacing the path of a name keeps the name's place.
class FontMap final
{
public:
    using Entry = std::pair<QString, QString>;  // name key, font file path

    void set(const QString &key, const QString &path);
    void add_if_absent(const QString &key, const QString &path);

    bool contains(const QString &key) const;
    bool isEmpty() const { return _entries.isEmpty(); }
    int size() const { return _entries.size(); }
    const QVector<Entry> &entries() const { return _entries; }

private:
    QVector<Entry> _entries;
    QHash<QString, int> _positions;
};

// The name key of a registry font name: "Arial Bold (TrueType)" gives "arial bold".
QString font_name_key(const QString &display_name);

// The name key of a loose font file's name: "OpenSans-Bold.ttf" gives "opensans".
QString font_file_name_key(const QString &file_name);

// Builds the map from a font table: the listed fonts whose files exist, then the loose .ttf
// and .otf files of the per-user folder under names not taken yet. An unavailable table gives
// an empty map.
FontMap build_font_map(const platform::FontSourceTable &table);

// The map of the fonts installed on this machine, read afresh on every call.
FontMap get_windows_font_map();

// The files of a family: its group (the name itself and every "name ..." entry), else the
// group of the first entry of at least 4 characters that the name begins with, else none.
QStringList find_font_files(const QString &family, const FontMap &font_map);

// The first of find_font_files, or nothing.
std::optional<QString> find_font_file(const QString &family, const FontMap &font_map);

}  // namespace velmora
