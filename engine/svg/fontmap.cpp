/*
 * Maps lowercased font names to font files and answers family queries against that map. FontMap
 * keeps its entries in insertion order, with a hash from key to position so that set replaces a
 * path in place. build_font_map fills it from the installed-font table first, then adds loose .ttf
 * and .otf files from the user font folder without overriding. find_font_files returns every file
 * of a family group, falling back to the first key that begins the query.
 */
#include "engine/svg/fontmap.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmora {

// A known key keeps its position and only its path changes. A new key is appended with its index
// recorded, so _positions and _entries stay in step.
void FontMap::set(const QString &key, const QString &path)
{
    const auto found = _positions.constFind(key);
    if (found != _positions.constEnd()) {
        _entries[*found].second = path;
        return;
    }
    _positions.insert(key, _entries.size());
    _entries.append({key, path});
}

void FontMap::add_if_absent(const QString &key, const QString &path)
{
    // Earlier entries win, so a loose file never replaces a path taken from the installed-font
    // table.
    if (!contains(key)) {
        set(key, path);
    }
}

bool FontMap::contains(const QString &key) const
{
    return _positions.contains(key);
}

QString font_name_key(const QString &display_name)
{
    // Removes every parenthesised part together with the spaces before it: "Arial Bold (TrueType)"
    // gives "arial bold".
    static const QRegularExpression parenthesised(QStringLiteral("\\s*\\(.*?\\)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QString key = display_name;
    key.remove(parenthesised);
    return key.trimmed().toLower();
}

QString font_file_name_key(const QString &file_name)
{
    static const QRegularExpression style_suffix(
        QStringLiteral("[-_](regular|bold|italic|light|semibold|medium|thin|black|condensed|expanded).*$"),
        QRegularExpression::CaseInsensitiveOption);
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    // A name that is only an extension (".ttf") keeps it, as a file stem would.
    QString key = dot > 0 ? file_name.left(dot) : file_name;
    // The suffix starts at the first style word after a dash or underscore and runs to the end:
    // "Roboto-BoldItalic" gives "roboto", and "Open_Sans-Regular" gives "open sans".
    const QRegularExpressionMatch match = style_suffix.match(key);
    if (match.hasMatch()) {
        key.truncate(match.capturedStart());
    }
    key.replace(QLatin1Char('-'), QLatin1Char(' '));
    key.replace(QLatin1Char('_'), QLatin1Char(' '));
    return key.trimmed().toLower();
}

namespace {

bool is_loose_font_file(const QString &file_name)
{
    return file_name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)
        || file_name.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive);
}

}  // namespace

FontMap build_font_map(const platform::FontSourceTable &table)
{
    FontMap font_map;
    // An unavailable table gives an empty map, and the user folder is not searched either.
    if (!table.available) {
        return font_map;
    }
    for (const platform::InstalledFont &font : table.fonts) {
        const QString file = platform::font_value_path(font.file, table);
        // Fonts whose file value resolves to no path are skipped.
        if (!file.isEmpty()) {
            font_map.set(font_name_key(font.display_name), file);
        }
    }
    const QDir user_folder(table.user_font_folder);
    if (!table.user_font_folder.isEmpty() && user_folder.exists()) {
        // Hidden and system files are listed too; Unsorted adds them in directory order.
        const QStringList names = user_folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString &name : names) {
            if (is_loose_font_file(name)) {
                font_map.add_if_absent(font_file_name_key(name), user_folder.filePath(name));
            }
        }
    }
    return font_map;
}

FontMap get_windows_font_map()
{
    return build_font_map(platform::installed_font_table());
}

namespace {

QStringList group_of(const QString &key, const FontMap &font_map)
{
    // A group is the exact key plus every key that extends it after a space: "arial" takes "arial
    // bold" but not "arialmt", in map order.
    const QString with_space = key + QLatin1Char(' ');
    QStringList files;
    for (const FontMap::Entry &entry : font_map.entries()) {
        if (entry.first == key || entry.first.startsWith(with_space)) {
            files.append(entry.second);
        }
    }
    return files;
}

}  // namespace

QStringList find_font_files(const QString &family, const FontMap &font_map)
{
    const QString name = family.toLower().trimmed();
    const QStringList group = group_of(name, font_map);
    if (!group.isEmpty()) {
        return group;
    }
    // The fallback takes the first entry, in map order, whose key of four or more characters
    // begins the query: "arialmt" finds the "arial" group.
    for (const FontMap::Entry &entry : font_map.entries()) {
        if (entry.first.size() >= 4 && name.startsWith(entry.first)) {
            return group_of(entry.first, font_map);
        }
    }
    return {};
}

std::optional<QString> find_font_file(const QString &family, const FontMap &font_map)
{
    const QStringList files = find_font_files(family, font_map);
    // No group gives nothing; otherwise the first file in map order is returned.
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

}  // namespace velmora
