/*
 * Builds the tags for one input and fills a rename pattern with them. walk_pattern is the one
 * parser behind validation (rename_pattern_fields), filling (fill_rename_pattern) and the probe
 * decision (pattern_needs_probe), so the three agree on which patterns are valid.
 * get_media_info_for_rename starts from the defaults in RenameTags and fills them from file
 * information. It asks ffprobe only when told to, and apply_probe_output parses ffprobe's answer.
 */
#include "engine/naming/renametags.h"

#include "engine/av/oneshotrun.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace velmora {

namespace {

const QStringList TAG_NAMES = {QStringLiteral("name"), QStringLiteral("res"), QStringLiteral("size"),
                               QStringLiteral("date"), QStringLiteral("length")};

QString tag_value(const RenameTags &tags, const QString &field)
{
    if (field == QLatin1String("name")) {
        return tags.name;
    }
    if (field == QLatin1String("res")) {
        return tags.res;
    }
    if (field == QLatin1String("size")) {
        return tags.size;
    }
    if (field == QLatin1String("date")) {
        return tags.date;
    }
    // walk_pattern only passes names found in TAG_NAMES, so the one field left here is "length".
    return tags.length;
}

// Walks the pattern once; appends literal text and fields to out when given.
std::optional<QStringList> walk_pattern(const QString &pattern, const RenameTags *tags, QString *out)
{
    QStringList fields;
    const int length = pattern.size();
    for (int index = 0; index < length; ++index) {
        const QChar current = pattern.at(index);
        // A brace followed by the same brace is one literal brace: "a{{b" fills to "a{b".
        const bool doubled = index + 1 < length && pattern.at(index + 1) == current;
        if (current == QLatin1Char('{') || current == QLatin1Char('}')) {
            if (doubled) {
                if (out != nullptr) {
                    out->append(current);
                }
                ++index;
                continue;
            }
            // A "}" that is not part of "}}" makes the pattern unfillable.
            if (current == QLatin1Char('}')) {
                return std::nullopt;
            }
            // A field runs to the first "}". "{name" with no close fails. "{}" and "{name:>5}"
            // fail because the text between the braces is not a tag name.
            const int close = pattern.indexOf(QLatin1Char('}'), index + 1);
            if (close < 0) {
                return std::nullopt;
            }
            const QString field = pattern.mid(index + 1, close - index - 1);
            if (!TAG_NAMES.contains(field)) {
                return std::nullopt;
            }
            fields << field;
            // The field is recorded even when nothing is written, so validation can report it. For
            // example, "{name}_{res}" fills to "clip_1920x1080".
            if (out != nullptr && tags != nullptr) {
                out->append(tag_value(*tags, field));
            }
            index = close;
            continue;
        }
        if (out != nullptr) {
            out->append(current);
        }
    }
    return fields;
}

}  // namespace

std::optional<QStringList> rename_pattern_fields(const QString &pattern)
{
    return walk_pattern(pattern, nullptr, nullptr);
}

std::optional<QString> fill_rename_pattern(const QString &pattern, const RenameTags &tags)
{
    QString filled;
    // Only the presence of the field list matters here; filled has been built in the same walk.
    if (!walk_pattern(pattern, &tags, &filled)) {
        return std::nullopt;
    }
    return filled;
}

bool pattern_needs_probe(const QString &pattern)
{
    const auto fields = rename_pattern_fields(pattern);
    // An unfillable pattern gives false, so no probe runs for a name that will fall back to name +
    // "_new".
    return fields && (fields->contains(QStringLiteral("res")) || fields->contains(QStringLiteral("length")));
}

QString format_length_tag(double seconds)
{
    // The fraction is dropped and the hours field appears only when nonzero. 59.99 gives "0059",
    // and 36000 gives "100000". Hours above 99 take more than two digits.
    const auto whole = static_cast<long long>(std::trunc(seconds));
    const long long hours = whole / 3600;
    const long long minutes = (whole % 3600) / 60;
    const long long rest = whole % 60;
    const auto field = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return (hours > 0 ? field(hours) : QString()) + field(minutes) + field(rest);
}

void apply_probe_output(const QString &probe_output, RenameTags &tags)
{
    const QString output = probe_output.trimmed();
    // Output without an "x" cannot hold "WxH", so every tag is left unchanged, including length.
    if (!output.contains(QLatin1Char('x'))) {
        return;
    }
    const QStringList lines = output.split(QLatin1Char('\n'));
    tags.res = lines.at(0).trimmed();
    if (lines.size() > 1) {
        bool ok = false;
        const double seconds = lines.at(1).trimmed().toDouble(&ok);
        // A duration that does not parse, such as "N/A", or that is infinite or negative leaves
        // length at "00s".
        if (ok && std::isfinite(seconds) && seconds >= 0) {
            tags.length = format_length_tag(seconds);
        }
    }
}

RenameTags get_media_info_for_rename(const QString &input_path, TagProbe probe)
{
    RenameTags tags;
    const QFileInfo info(input_path);
    tags.name = split_ext(info.fileName()).root;
    // A missing or irregular input gets only its name; every other tag keeps its default.
    if (!info.exists() || is_irregular_input(input_path)) {
        return tags;
    }
    // The size is in units of 1048576 bytes with one decimal: 12,900,000 bytes gives "12.3MB".
    tags.size = QString::number(static_cast<double>(info.size()) / 1048576.0, 'f', 1) + QStringLiteral("MB");
    const QDateTime modified = info.lastModified();
    // An invalid modification time returns before the probe, so res and length keep their defaults
    // even with TagProbe::Run.
    if (!modified.isValid()) {
        return tags;
    }
    tags.date = modified.toLocalTime().toString(QStringLiteral("yyyyMMdd"));
    if (probe == TagProbe::Skip) {
        return tags;
    }
    // ffprobe reports the first video stream's width and height and the container duration as CSV.
    // The separator is "x" and there are no key prefixes, giving lines like "1920x1080" and
    // "75.9".
    const OneShotRun run = run_one_shot(
        QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
         QStringLiteral("-show_entries"), QStringLiteral("stream=width,height:format=duration"), QStringLiteral("-of"),
         QStringLiteral("csv=s=x:p=0"), input_path},
        ChildWindow::Shown, ErrorChannel::MergedIntoOutput);
    // Output from a failed run is not parsed, so its tags keep their defaults.
    if (run.succeeded()) {
        apply_probe_output(QString::fromUtf8(run.standard_output), tags);
    }
    return tags;
}

}  // namespace velmora
