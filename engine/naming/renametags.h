#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The tags of the rename pattern for one input file; every value is text.
struct RenameTags
{
    QString name;  // file name without its last extension
    QString res = QStringLiteral("unknown");  // "1920x1080"
    QString size = QStringLiteral("0MB");  // "12.3MB"
    QString date = QStringLiteral("unknown");  // "20240131", local time
    QString length = QStringLiteral("00s");  // "0115", "010205"
};

enum class TagProbe { Run, Skip };

// Works out the tags; never fails (a tag that cannot be worked out keeps its default).
// res and length come from ffprobe, found on the search path and started by its full path;
// with TagProbe::Skip ffprobe is not run and they keep their defaults.
RenameTags get_media_info_for_rename(const QString &input_path, TagProbe probe = TagProbe::Run);

// Fills ffprobe's "WxH" / duration answer into tags (pure; the probe's output, trimmed).
void apply_probe_output(const QString &probe_output, RenameTags &tags);

// 75.9 → "0115", 3725 → "010205".
QString format_length_tag(double seconds);

// Fills "{name}", "{res}", "{size}", "{date}", "{length}" in a pattern; "{{" and "}}" are
// literal braces. Gives nothing when the pattern cannot be filled: a name in braces that is
// not a tag, a field with a format specification or conversion, a lone brace, an empty
// field. The result is used as it is: a folder separator names a subfolder.
std::optional<QString> fill_rename_pattern(const QString &pattern, const RenameTags &tags);

// The tag names a pattern uses, or nothing when it cannot be filled.
std::optional<QStringList> rename_pattern_fields(const QString &pattern);

// Whether naming with this pattern needs ffprobe: only {res} and {length} come from it.
bool pattern_needs_probe(const QString &pattern);

}  // namespace velmora
