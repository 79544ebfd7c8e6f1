#include "cli/clicommands.h"

#include "cli/clioutput.h"
#include "cli/jobpool.h"
#include "cli/progressdisplay.h"
#include "engine/engine.h"
#include "engine/jobs/mediakinds.h"
#include "engine/av/mediaprobe.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"
#include "engine/naming/renametags.h"
#include "platform/terminal.h"
#include "settingsstore/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTime>

namespace velmora::cli {

namespace {

std::vector<CliJob> convertJobs(const CliRequest &request, bool overwrite)
{
    std::vector<CliJob> jobs;
    for (const QString &file : request.files) {
        FileItem item;
        item.path = file;
        item.fmt.set(request.target.isEmpty() ? _targets_for(extension_of(file)).first() : request.target);
        for (const auto &[key, value] : request.settings) {
            QString ignored;
            apply_item_setting(item, key, value, &ignored);
        }
        const ConversionOptions options = _build_options(item);
        const QString format = item.fmt.get();
        const QString out = request.output_dir;
        jobs.push_back({file, [file, format, options, out, overwrite](const JobTrackerPtr &tracker) {
                            return convert_file(file, format, options, out, tracker, overwrite);
                        }});
    }
    return jobs;
}

std::vector<CliJob> compressJobs(const CliRequest &request, bool overwrite)
{
    FileItem item;
    for (const auto &[key, value] : request.settings) {
        QString ignored;
        apply_item_setting(item, key, value, &ignored);
    }
    const ConversionOptions options = _build_options(item);
    std::vector<CliJob> jobs;
    for (const QString &file : request.files) {
        const int quality = request.quality;
        const QString out = request.output_dir;
        jobs.push_back({file, [file, quality, out, overwrite, options](const JobTrackerPtr &tracker) {
                            return compress_file(file, quality, out, tracker, overwrite, options);
                        }});
    }
    return jobs;
}

std::vector<CliJob> splitJobs(const CliRequest &request, bool overwrite)
{
    std::vector<CliJob> jobs;
    for (const QString &file : request.files) {
        const QString out = request.output_dir;
        const QString format = request.video_format;
        jobs.push_back({file, [file, out, format, overwrite](const JobTrackerPtr &tracker) {
                            return split_video(file, out, format, tracker, overwrite);
                        }});
    }
    return jobs;
}

int poolExitCode(const PoolSummary &summary)
{
    if (summary.interrupted) {
        return ExitInterrupted;
    }
    return summary.failed == 0 ? ExitOk : ExitFailed;
}

ProgressDisplay::Mode displayMode()
{
    return platform::stderr_is_terminal() ? ProgressDisplay::Mode::Terminal : ProgressDisplay::Mode::Silent;
}

int runJoin(const CliRequest &request)
{
    QStringList videos;
    int failed = 0;
    for (const QString &file : request.files) {
        if (VIDEO_EXTS.contains(extension_of(file))) {
            videos << file;
        } else {
            write_result_line(false, file, QStringLiteral("Not a video file"));
            ++failed;
        }
    }
    if (videos.isEmpty()) {
        return ExitFailed;
    }
    QString output = request.output_path;
    if (output.isEmpty()) {
        const QString folder = request.output_dir.isEmpty() ? QFileInfo(videos.first()).absolutePath()
                                                            : request.output_dir;
        output = QDir(folder).filePath(QStringLiteral("joined_") + QTime::currentTime().toString(QStringLiteral("HHmmss"))
                                       + QLatin1Char('.') + request.target);
    }
    output = QDir::current().absoluteFilePath(output);
    const QString watermark = request.watermark;
    ProgressDisplay display(displayMode());
    JobPool pool(1, &display);
    // One job joins every video; its outcome is reported for each of them.
    QString outcome;
    bool success = false;
    const PoolSummary summary = pool.run(
        {{videos.first(), [&](const JobTrackerPtr &tracker) {
              const QString clash = _claim_outputs(tracker, {output});
              const JobResult result =
                  clash.isEmpty() ? join_files(videos, output, tracker, watermark) : JobResult::failed(clash);
              success = result.success;
              outcome = result.success ? output : result.message;
              return JobResult{result.success, outcome};
          }}},
        request.files);
    for (const QString &video : videos.mid(1)) {
        write_result_line(success, video, outcome);
    }
    if (summary.interrupted) {
        return ExitInterrupted;
    }
    return failed + summary.failed == 0 ? ExitOk : ExitFailed;
}

int runProbes(const CliRequest &request)
{
    int exit_code = ExitOk;
    for (const QString &file : request.files) {
        const QString path = _absolute_normalised(file);
        if (!QFileInfo::exists(path)) {
            write_error_line(QStringLiteral("velmora-cli: ") + file + QStringLiteral(": Input file does not exist."));
            exit_code = ExitFailed;
            continue;
        }
        if (_is_irregular_input(path)) {
            write_error_line(QStringLiteral("velmora-cli: ") + file + QStringLiteral(": ") + _irregular_input_text());
            exit_code = ExitFailed;
            continue;
        }
        write_stdout_line(request.command == CliCommand::Probe ? media_info_json(file, _get_media_info(path))
                                                              : rename_tags_json(file, _get_media_info_for_rename(path)));
    }
    return exit_code;
}

}  // namespace

int run_request(const CliRequest &request)
{
    if (request.command == CliCommand::Probe || request.command == CliCommand::Tags) {
        return runProbes(request);
    }
    // As a batch does: the output folder is made before the first job.
    if (!request.output_dir.isEmpty()) {
        const QString reason = make_output_folder(request.output_dir);
        if (!reason.isEmpty()) {
            write_error_line(QStringLiteral("velmora-cli: cannot create the output folder ") + request.output_dir
                             + QStringLiteral(": ") + reason);
            return ExitFailed;
        }
    }
    if (request.command == CliCommand::Join) {
        return runJoin(request);
    }
    const bool overwrite = request.overwrite.value_or(SettingsStore::flag(SettingKey::Overwrite));
    std::vector<CliJob> jobs;
    if (request.command == CliCommand::Convert) {
        jobs = convertJobs(request, overwrite);
    } else if (request.command == CliCommand::Compress) {
        jobs = compressJobs(request, overwrite);
    } else {
        jobs = splitJobs(request, overwrite);
    }
    const int workers = request.jobs > 0 ? request.jobs : std::max(1, QThread::idealThreadCount());
    ProgressDisplay display(displayMode());
    JobPool pool(workers, &display);
    return poolExitCode(pool.run(std::move(jobs), request.files));
}

}  // namespace velmora::cli
