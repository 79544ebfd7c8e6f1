/*
 * Works out where jobs write: it splits and normalises paths, picks the output folder for an
 * input, and builds the names for conversion, compression and split outputs. Folders are created
 * level by level. claim_outputs is the gate every job passes before writing. It checks names
 * against Windows rules, makes missing folders, then registers the outputs in the tracker's claim
 * register. settle_output_claims later settles that job's claims with its outcome.
 */
#include "engine/naming/outputpaths.h"

#include "engine/jobs/outputclaims.h"
#include "engine/naming/renametags.h"
#include "platform/makefolder.h"
#include "platform/samefile.h"
#include "platform/windowsdata.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

QString in_folder(const QString &folder, const QString &name)
{
    // This avoids a doubled separator when the folder already ends in "/", as a root such as "/"
    // does.
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

}  // namespace

SplitPath split_ext(const QString &path)
{
    // lastIndexOf gives -1 when there is no "/", so name_start is 0. A dot inside a folder name
    // lies before name_start and is ignored: "a.b/c" has no extension, while "a/b.tar.gz" splits
    // into "a/b.tar" and ".gz".
    const int name_start = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > name_start) {
        for (int index = name_start; index < dot; ++index) {
            if (path.at(index) != QLatin1Char('.')) {
                return {path.left(dot), path.mid(dot)};
            }
        }
    }
    return {path, QString()};
}

QString absolute_normalised(const QString &path)
{
    // Separators are made uniform first, so a Windows-style path is read correctly. A relative
    // path is resolved against the process's working folder.
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool is_same_file(const QString &first, const QString &second)
{
    // The text comparison needs no file system call; the platform check only matters for differing
    // spellings of existing files.
    return absolute_normalised(first) == absolute_normalised(second) || platform::same_file(first, second);
}

QString output_folder_for(const QString &absolute_input, const QString &output_dir)
{
    const QString input_folder = QFileInfo(absolute_input).absolutePath();
    if (output_dir.isEmpty()) {
        return input_folder;
    }
    const QString typed = QDir::fromNativeSeparators(output_dir);
    if (QDir::isAbsolutePath(typed)) {
        return absolute_normalised(typed);
    }
    // Against the input's folder, never the program's working folder, which the user of the
    // window cannot see. "~" is an ordinary name here: no shell expands it.
    return QDir::cleanPath(input_folder + QLatin1Char('/') + typed);
}

QString make_output_folder(const QString &folder)
{
    const QString absolute = absolute_normalised(folder);
    QStringList missing;
    // This walks up from the target until a level exists, collecting the missing ones outermost
    // first. With only "/a" existing, "/a/b/c" gives ["/a/b", "/a/b/c"]. The parent == level test
    // stops at a root that does not exist.
    for (QString level = absolute; !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).absolutePath();
        if (parent == level) {
            break;
        }
        level = parent;
    }
    for (const QString &level : qAsConst(missing)) {
        QString reason;
        if (platform::make_folder(level, &reason)) {
            continue;
        }
        // A failed make is accepted when the folder exists by now.
        if (QFileInfo(level).isDir()) {
            continue;  // another job made it meanwhile
        }
        if (reason.isEmpty()) {
            reason = QStringLiteral("unknown error");
        }
        return reason + QStringLiteral(" (") + QDir::toNativeSeparators(level) + QLatin1Char(')');
    }
    // This catches a file standing at the path itself, for which the loop above finds nothing
    // missing.
    if (!QFileInfo(absolute).isDir()) {
        return QStringLiteral("A file is in the way (") + QDir::toNativeSeparators(absolute) + QLatin1Char(')');
    }
    return {};
}

QString conversion_output_path(const QString &absolute_input, const QString &output_dir, const QString &target,
                               const QString &rename_pattern)
{
    const QString folder = output_folder_for(absolute_input, output_dir);
    const RenameTags tags =
        get_media_info_for_rename(absolute_input, pattern_needs_probe(rename_pattern) ? TagProbe::Run : TagProbe::Skip);
    // An unfillable pattern falls back to name + "_new": "clip.mov" with target "mp4" becomes
    // "clip_new.mp4".
    const QString name = fill_rename_pattern(rename_pattern, tags).value_or(tags.name + QStringLiteral("_new"));
    return in_folder(folder, name + QLatin1Char('.') + target);
}

QString compression_output_path(const QString &absolute_input, const QString &output_dir, QString *error)
{
    QString output;
    if (!output_dir.isEmpty()) {
        const QString folder = output_folder_for(absolute_input, output_dir);
        const QString reason = make_output_folder(folder);
        if (!reason.isEmpty()) {
            *error = QStringLiteral("Cannot create the output folder: ") + reason;
            return {};
        }
        output = in_folder(folder, QFileInfo(absolute_input).fileName());
    } else {
        const SplitPath split = split_ext(absolute_input);
        output = split.root + QStringLiteral("_compressed") + split.ext;
    }
    // This arises when the chosen folder is the input's own: "/v/a.mp4" becomes "/v/a_c.mp4". If
    // that name still names the input, no path is given.
    if (is_same_file(output, absolute_input)) {
        const SplitPath split = split_ext(output);
        output = split.root + QStringLiteral("_c") + split.ext;
        if (is_same_file(output, absolute_input)) {
            *error = QStringLiteral("The output would replace the input: ") + QDir::toNativeSeparators(output);
            return {};
        }
    }
    return output;
}

SplitOutputs split_output_paths(const QString &absolute_input, const QString &output_dir, const QString &video_format,
                                const QString &audio_format)
{
    const QString folder = output_folder_for(absolute_input, output_dir);
    // The base is taken from the file name only, so dots in folder names cannot cut it short.
    const QString base = split_ext(QFileInfo(absolute_input).fileName()).root;
    return {in_folder(folder, base + QStringLiteral("_video.") + video_format.toLower()),
            in_folder(folder, base + QStringLiteral("_audio.") + split_audio_format(audio_format))};
}

QString split_audio_format(const QString &audio_format)
{
    // The comparison ignores case: "WAV" gives "wav", and "flac" or an empty text gives "mp3".
    return audio_format.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0 ? QStringLiteral("wav")
                                                                                : QStringLiteral("mp3");
}

QString windows_output_name_problem(const QString &output_path)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(output_path)).fileName();
    const QString problem = platform::windows_file_name_problem(name);
    if (problem.isEmpty()) {
        return {};
    }
    return QStringLiteral("Cannot use the output name \"") + name + QStringLiteral("\": ") + problem;
}

QString claim_outputs(const JobTrackerPtr &tracker, const QStringList &outputs)
{
    // Names are checked before any folder is made, so a refused name leaves nothing created.
    if (platform::native_program_rules() == platform::ProgramRules::Windows) {
        for (const QString &output : outputs) {
            const QString problem = windows_output_name_problem(output);
            if (!problem.isEmpty()) {
                return problem;
            }
        }
    }
    for (const QString &output : outputs) {
        // Only a missing folder is made; an existing one costs no call to make_output_folder.
        const QString folder = QFileInfo(absolute_normalised(output)).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            const QString reason = make_output_folder(folder);
            if (!reason.isEmpty()) {
                return QStringLiteral("Cannot create the output folder: ") + reason;
            }
        }
    }
    // With no tracker or no register, the outputs are not registered and the job may write.
    if (!tracker || !tracker->output_claims()) {
        return {};
    }
    const OutputClaims::Outcome outcome =
        tracker->output_claims()->claim(outputs, {tracker->job_id(), tracker->claim_owner()});
    switch (outcome.refusal) {
    case OutputClaims::Refusal::None:
        return {};
    case OutputClaims::Refusal::ListedInput:
        return QStringLiteral("Would replace another listed file: ") + QDir::toNativeSeparators(outcome.path);
    // OtherJob falls through to the batch message after the switch.
    case OutputClaims::Refusal::OtherJob:
        break;
    }
    return QStringLiteral("Another file of this batch writes the same output: ")
        + QDir::toNativeSeparators(outcome.path);
}

void settle_output_claims(const JobTrackerPtr &tracker, bool success)
{
    // This does nothing when claim_outputs skipped registering, for the same missing tracker or
    // register.
    if (tracker && tracker->output_claims()) {
        tracker->output_claims()->settle(tracker->job_id(), success);
    }
}

}  // namespace velmora
