/*
 * Turns the command-line words into a CliRequest or a usage error. The first word names the
 * command. presets is checked by hand; every other command gets a QCommandLineParser holding only
 * the options that command accepts, so an option that belongs to another command fails the parse.
 * After parsing, files read from --files-from are appended to the positional ones. Then --jobs,
 * --quality, --video-format and each --set pair are checked in turn, each pair being tried on a
 * scratch item so that a bad value is refused before any job is planned. A help word returns an
 * outcome with neither a request nor an error.
 */
#include "cli/clirequest.h"

#include "engine/jobs/itemfields.h"
#include "engine/jobs/mode.h"

#include <QCommandLineParser>
#include <QDir>

namespace velmora::cli {

namespace {

// Convert takes every field of a file item but its target, which is --to; compress only the trim.
QStringList convert_keys()
{
    // The keys follow item_fields' order, and the same list is shown in the --set error message.
    QStringList keys;
    for (const ItemField &field : item_fields()) {
        if (field.key != QLatin1String("fmt")) {
            keys << field.key;
        }
    }
    return keys;
}

// Compress accepts only the trim keys.
const QStringList COMPRESS_KEYS = {QStringLiteral("start_time"), QStringLiteral("end_time")};

std::optional<CliCommand> command_named(const QString &name)
{
    // The four job commands are named as the modes are.
    if (const std::optional<Mode> mode = mode_from_text(name)) {
        // The switch returns for every Mode, so the fixed names below are tried only when the word
        // is not a mode.
        switch (*mode) {
        case Mode::Convert:
            return CliCommand::Convert;
        case Mode::Compress:
            return CliCommand::Compress;
        case Mode::Split:
            return CliCommand::Split;
        case Mode::Join:
            return CliCommand::Join;
        }
    }
    if (name == QLatin1String("probe")) {
        return CliCommand::Probe;
    }
    if (name == QLatin1String("tags")) {
        return CliCommand::Tags;
    }
    if (name == QLatin1String("presets")) {
        return CliCommand::Presets;
    }
    // No match makes parse_cli_arguments report an unknown command.
    return std::nullopt;
}

ParseOutcome usage_error(const QString &error)
{
    // No request, only the error text.
    return {std::nullopt, error};
}

QCommandLineOption value_option(const char *name, const char *value_name)
{
    // No description is given; the value name only labels the option's argument.
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(value_name));
}

}  // namespace

QString usage_text()
{
    return QStringLiteral(
        "Usage:\n"
        "  velmora-cli convert [--to FMT] [--out DIR] [--overwrite|--no-overwrite] [--set KEY=VALUE]... [--jobs N] "
        "FILE...\n"
        "  velmora-cli compress [--quality N] [--out DIR] [--overwrite|--no-overwrite] [--set start_time=T]\n"
        "                       [--set end_time=T] [--jobs N] FILE...\n"
        "  velmora-cli split [--video-format mp4|gif] [--out DIR] [--overwrite|--no-overwrite] [--jobs N] FILE...\n"
        "  velmora-cli join [--to FMT] [--out DIR] [--output PATH] [--watermark TEXT] FILE...\n"
        "  velmora-cli probe FILE...\n"
        "  velmora-cli tags FILE...\n"
        "  velmora-cli presets [--json]\n"
        "\n"
        "Convert and compress also take --preset NAME (a preset's target and options, before any --set).\n"
        "Every job command takes --json (one JSON object per finished file in place of the lines below)\n"
        "and --files-from LIST (more files, one per line; - reads standard input; -0: NUL-separated).\n"
        "\n"
        "--set keys: ico_size, bg_color, gif_frame, bitrate, resolution, audio_bg_mode, audio_bg_path,\n"
        "volume, fps, audio_stream, sub_stream, start_time, end_time.\n"
        "A relative --out DIR is made inside each FILE's own folder (for join, the first video's).\n"
        "One line per file on standard output: ok|failed, TAB, the file, TAB, the message; compress adds\n"
        "TAB and the size change (\"2.4 MB \u2192 610 KB (\u221275 %)\"), or \"Already compact: kept the original\".\n"
        "Exit code: 0 all succeeded, 1 some failed, 2 usage error, 130 interrupted.\n");
}

bool apply_item_setting(FileItem &item, const QString &key, const QString &value, QString *error)
{
    // A relative audio_bg_path is made absolute against the current folder, so pic.png run from
    // /tmp/work becomes /tmp/work/pic.png. An empty value is passed on unchanged.
    const bool relative_picture = key == QLatin1String("audio_bg_path") && !value.isEmpty();
    return set_item_field(item, key, relative_picture ? QDir::current().absoluteFilePath(value) : value, error);
}

ParseOutcome parse_cli_arguments(const QStringList &arguments, const FileListReader &read_file)
{
    if (arguments.isEmpty()) {
        return usage_error(QStringLiteral("no command given"));
    }
    // Help is recognised only as the first word, before any command lookup.
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")
        || arguments.first() == QLatin1String("help")) {
        return {};
    }
    const std::optional<CliCommand> command = command_named(arguments.first());
    if (!command) {
        return usage_error(QStringLiteral("unknown command: ") + arguments.first());
    }
    if (*command == CliCommand::Presets) {
        const QStringList rest = arguments.mid(1);
        // presets accepts nothing, or --json alone; "--json --json" or any other word is refused.
        if (!rest.isEmpty() && rest != QStringList {QStringLiteral("--json")}) {
            return usage_error(QStringLiteral("presets takes only --json"));
        }
        CliRequest request;
        request.command = CliCommand::Presets;
        request.format = rest.isEmpty() ? ResultFormat::Lines : ResultFormat::Json;
        return {request, QString()};
    }
    QCommandLineParser parser;
    // Single-dash words are read as long options, so -out DIR works like --out DIR.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const bool per_file =
        *command == CliCommand::Convert || *command == CliCommand::Compress || *command == CliCommand::Split;
    // Join writes an output too, but it takes neither --overwrite nor --jobs, which are only for
    // the per-file commands.
    const bool writes = per_file || *command == CliCommand::Join;
    if (per_file) {
        parser.addOption(QCommandLineOption(QStringLiteral("overwrite")));
        parser.addOption(QCommandLineOption(QStringLiteral("no-overwrite")));
        parser.addOption(value_option("jobs", "N"));
    }
    if (writes) {
        parser.addOption(value_option("out", "DIR"));
        parser.addOption(QCommandLineOption(QStringLiteral("json")));
        parser.addOption(value_option("files-from", "LIST"));
        parser.addOption(QCommandLineOption(QStringLiteral("0")));
    }
    if (*command == CliCommand::Convert || *command == CliCommand::Compress) {
        parser.addOption(value_option("set", "KEY=VALUE"));
        parser.addOption(value_option("preset", "NAME"));
    }
    if (*command == CliCommand::Convert || *command == CliCommand::Join) {
        parser.addOption(value_option("to", "FMT"));
    }
    if (*command == CliCommand::Compress) {
        parser.addOption(value_option("quality", "N"));
    }
    if (*command == CliCommand::Split) {
        parser.addOption(value_option("video-format", "FMT"));
    }
    if (*command == CliCommand::Join) {
        parser.addOption(value_option("output", "PATH"));
        parser.addOption(value_option("watermark", "TEXT"));
    }
    // QCommandLineParser treats the first word as the program's name, so one is put in front of
    // the arguments.
    if (!parser.parse(QStringList {QStringLiteral("velmora-cli")} + arguments.mid(1))) {
        return usage_error(parser.errorText());
    }

    CliRequest request;
    request.command = *command;
    request.files = parser.positionalArguments();
    if (writes && parser.isSet(QStringLiteral("files-from"))) {
        const QString source = parser.value(QStringLiteral("files-from"));
        QString error;
        // A missing reader function ends in the same error, with "no reader" as its reason.
        const std::optional<QByteArray> bytes = read_file ? read_file(source, &error) : std::nullopt;
        if (!bytes) {
            return usage_error(QStringLiteral("cannot read the file list ") + source + QStringLiteral(": ")
                               + (error.isEmpty() ? QStringLiteral("no reader") : error));
        }
        // Listed files come after the positional ones, and -0 switches the list to NUL-separated
        // entries.
        request.files += paths_from_list(*bytes, parser.isSet(QStringLiteral("0")));
    } else if (writes && parser.isSet(QStringLiteral("0"))) {
        // -0 without --files-from has nothing to apply to.
        return usage_error(QStringLiteral("-0 goes with --files-from"));
    }
    if (writes && parser.isSet(QStringLiteral("json"))) {
        request.format = ResultFormat::Json;
    }
    // This is checked after the list is read, so --files-from alone is enough.
    if (request.files.isEmpty()) {
        return usage_error(QStringLiteral("no files given"));
    }
    if (per_file) {
        if (parser.isSet(QStringLiteral("overwrite")) && parser.isSet(QStringLiteral("no-overwrite"))) {
            return usage_error(QStringLiteral("--overwrite and --no-overwrite exclude each other"));
        }
        // With neither option given, overwrite stays unset and the stored setting applies later.
        if (parser.isSet(QStringLiteral("overwrite")) || parser.isSet(QStringLiteral("no-overwrite"))) {
            request.overwrite = parser.isSet(QStringLiteral("overwrite"));
        }
        if (parser.isSet(QStringLiteral("jobs"))) {
            bool ok = false;
            // toInt fails on values such as "4x" or an empty string, which leaves ok false.
            request.jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
            if (!ok || request.jobs < 1) {
                return usage_error(QStringLiteral("--jobs needs a whole number of at least 1"));
            }
        }
    }
    if (writes) {
        request.output_dir = parser.value(QStringLiteral("out"));
    }
    if (*command == CliCommand::Convert || *command == CliCommand::Compress) {
        request.preset = parser.value(QStringLiteral("preset"));
        const QStringList allowed = *command == CliCommand::Convert ? convert_keys() : COMPRESS_KEYS;
        const QStringList pairs = parser.values(QStringLiteral("set"));
        // A scratch item that is used only to check the values; the pairs themselves are applied
        // again for each file in file_jobs.
        FileItem probe_item;
        for (const QString &pair : pairs) {
            // The split is at the first '=', so "bg_color=a=b" gives the key bg_color and the
            // value "a=b", while a bare "volume" is refused.
            const int equals = pair.indexOf(QLatin1Char('='));
            const QString key = pair.left(equals);
            const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
            QString error;
            if (equals < 0 || !allowed.contains(key)) {
                return usage_error(QStringLiteral("--set takes KEY=VALUE with KEY one of ")
                                   + allowed.join(QStringLiteral(", ")));
            }
            if (!apply_item_setting(probe_item, key, value, &error)) {
                return usage_error(error);
            }
            request.settings.append({key, value});
        }
    }
    if (*command == CliCommand::Convert) {
        // An empty --to leaves the target empty, so the preset's target or the extension's default
        // is used instead.
        request.target = parser.value(QStringLiteral("to"));
    }
    if (*command == CliCommand::Compress && parser.isSet(QStringLiteral("quality"))) {
        bool ok = false;
        request.quality = parser.value(QStringLiteral("quality")).toInt(&ok);
        if (!ok || request.quality < 1 || request.quality > 100) {
            return usage_error(QStringLiteral("--quality needs a whole number from 1 to 100"));
        }
    }
    if (*command == CliCommand::Split && parser.isSet(QStringLiteral("video-format"))) {
        // The value is lower-cased before the check, so MP4 is accepted.
        request.video_format = parser.value(QStringLiteral("video-format")).toLower();
        if (request.video_format != QLatin1String("mp4") && request.video_format != QLatin1String("gif")) {
            return usage_error(QStringLiteral("--video-format is mp4 or gif"));
        }
    }
    if (*command == CliCommand::Join) {
        // Join's target defaults to mp4 and is lower-cased like the split format.
        request.target =
            parser.isSet(QStringLiteral("to")) ? parser.value(QStringLiteral("to")).toLower() : QStringLiteral("mp4");
        request.output_path = parser.value(QStringLiteral("output"));
        // A watermark made only of spaces becomes empty.
        request.watermark = parser.value(QStringLiteral("watermark")).trimmed();
    }
    return {request, QString()};
}

QStringList paths_from_list(const QByteArray &bytes, bool null_separated)
{
    QStringList paths;
    for (QByteArray entry : bytes.split(null_separated ? '\0' : '\n')) {
        // A trailing carriage return is dropped, so lists with CRLF line ends read the same as LF
        // lists.
        if (!null_separated && entry.endsWith('\r')) {
            entry.chop(1);
        }
        // Empty entries are skipped, so "a\n\nb\n" gives just a and b.
        if (!entry.isEmpty()) {
            paths << QString::fromUtf8(entry);
        }
    }
    return paths;
}

}  // namespace velmora::cli
