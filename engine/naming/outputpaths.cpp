#include "engine/naming/outputpaths.h"

#include "engine/jobs/outputclaims.h"
#include "engine/naming/renametags.h"
#include "platform/samefile.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

}  // namespace

SplitPath _split_ext(const QString &path)
{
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

QString _absolute_normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool _is_same_file(const QString &first, const QString &second)
{
    return _absolute_normalised(first) == _absolute_normalised(second) || platform::same_file(first, second);
}

QString _output_folder_for(const QString &absolute_input, const QString &output_dir)
{
    if (!output_dir.isEmpty()) {
        return _absolute_normalised(output_dir);
    }
    return QFileInfo(absolute_input).absolutePath();
}

QString make_output_folder(const QString &folder)
{
    const QString absolute = _absolute_normalised(folder);
    QStringList missing;
    for (QString level = absolute; !QFileInfo::exists(level);) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).absolutePath();
        if (parent == level) {
            break;
        }
        level = parent;
    }
    for (const QString &level : qAsConst(missing)) {
        if (QDir().mkdir(level)) {
            continue;
        }
        // Read at once: mkdir left its reason in errno (GetLastError on Windows), and the
        // next file call replaces it.
        QString reason = qt_error_string();
        if (QFileInfo(level).isDir()) {
            continue;  // another job made it meanwhile
        }
        if (reason.isEmpty()) {
            reason = QStringLiteral("unknown error");
        }
        return reason + QStringLiteral(" (") + QDir::toNativeSeparators(level) + QLatin1Char(')');
    }
    if (!QFileInfo(absolute).isDir()) {
        return QStringLiteral("A file is in the way (") + QDir::toNativeSeparators(absolute) + QLatin1Char(')');
    }
    return {};
}

QString _conversion_output_path(const QString &absolute_input, const QString &output_dir,
                                const QString &target, const QString &rename_pattern)
{
    const QString folder = _output_folder_for(absolute_input, output_dir);
    const RenameTags tags = _get_media_info_for_rename(
        absolute_input, _pattern_needs_probe(rename_pattern) ? TagProbe::Run : TagProbe::Skip);
    const QString name = _fill_rename_pattern(rename_pattern, tags).value_or(tags.name + QStringLiteral("_new"));
    return inFolder(folder, name + QLatin1Char('.') + target);
}

QString _compression_output_path(const QString &absolute_input, const QString &output_dir, QString *error)
{
    QString output;
    if (!output_dir.isEmpty()) {
        const QString folder = _absolute_normalised(output_dir);
        const QString reason = make_output_folder(folder);
        if (!reason.isEmpty()) {
            *error = QStringLiteral("Cannot create the output folder: ") + reason;
            return {};
        }
        output = inFolder(folder, QFileInfo(absolute_input).fileName());
    } else {
        const SplitPath split = _split_ext(absolute_input);
        output = split.root + QStringLiteral("_compressed") + split.ext;
    }
    if (_is_same_file(output, absolute_input)) {
        const SplitPath split = _split_ext(output);
        output = split.root + QStringLiteral("_c") + split.ext;
        if (_is_same_file(output, absolute_input)) {
            *error = QStringLiteral("The output would replace the input: ") + QDir::toNativeSeparators(output);
            return {};
        }
    }
    return output;
}

SplitOutputs _split_output_paths(const QString &absolute_input, const QString &output_dir,
                                 const QString &video_format, const QString &audio_format)
{
    const QString folder = _output_folder_for(absolute_input, output_dir);
    const QString base = _split_ext(QFileInfo(absolute_input).fileName()).root;
    return {inFolder(folder, base + QStringLiteral("_video.") + video_format.toLower()),
            inFolder(folder, base + QStringLiteral("_audio.") + _split_audio_format(audio_format))};
}

QString _split_audio_format(const QString &audio_format)
{
    return audio_format.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0 ? QStringLiteral("wav")
                                                                              : QStringLiteral("mp3");
}

QString _claim_outputs(const JobTrackerPtr &tracker, const QStringList &outputs)
{
    for (const QString &output : outputs) {
        const QString folder = QFileInfo(_absolute_normalised(output)).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            const QString reason = make_output_folder(folder);
            if (!reason.isEmpty()) {
                return QStringLiteral("Cannot create the output folder: ") + reason;
            }
        }
    }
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
    case OutputClaims::Refusal::OtherJob:
        break;
    }
    return QStringLiteral("Another file of this batch writes the same output: ") + QDir::toNativeSeparators(outcome.path);
}

void _settle_output_claims(const JobTrackerPtr &tracker, bool success)
{
    if (tracker && tracker->output_claims()) {
        tracker->output_claims()->settle(tracker->job_id(), success);
    }
}

}  // namespace velmora
