/*
 * Carries out a parsed command-line request and returns the process's exit code. run_request sends
 * probe and tags to run_probes and presets to list_presets. For the job commands it first looks up
 * any preset, makes the output folder and reads the engine settings once. Convert, compress and
 * split then plan one job per file through file_jobs and run them on a JobPool sized by --jobs or
 * the ideal thread count, while join plans a single job for every video on a one-worker pool.
 * Results are written through the clioutput writers, and an interruption outranks failures, which
 * outrank success.
 */
#include "cli/clicommands.h"

#include "cli/clioutput.h"
#include "cli/jobpool.h"
#include "cli/progressdisplay.h"
#include "engine/engine.h"
#include "engine/jobs/mediakinds.h"
#include "engine/jobs/presets.h"
#include "engine/av/mediaprobe.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"
#include "engine/naming/renametags.h"
#include "platform/terminal.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QThread>

namespace velmora::cli {

namespace {

// One job per file, planned as the window plans a row: the file's item (its target and the
// --set keys) and the command's quality or split format.
std::vector<CliJob> file_jobs(const CliRequest &request, Mode mode, const EngineSettings &settings,
                              const std::optional<Preset> &preset)
{
    // These choices are shared by every file in the batch; only the FileItem below differs per
    // file.
    FileChoices choices;
    choices.quality = request.quality;
    choices.split_video_format = request.video_format;
    std::vector<CliJob> jobs;
    for (const QString &file : request.files) {
        FileItem item;
        item.path = file;
        // The preset is applied first, so --to and each --set pair below can override what it
        // sets.
        if (preset) {
            apply_preset(*preset, item);
        }
        // A preset brings its own target; --to has the last word.
        if (mode == Mode::Convert && !request.target.isEmpty()) {
            item.fmt.set(request.target);
        } else if (mode == Mode::Convert && !preset) {
            item.fmt.set(default_target_for(extension_of(file)));
        }
        for (const auto &[key, value] : request.settings) {
            // Each pair was already checked against a scratch item during parsing, so the result
            // and error text are not looked at here.
            QString ignored;
            apply_item_setting(item, key, value, &ignored);
        }
        // The job is keyed by the file as the user gave it, which is the name its result is
        // reported under.
        jobs.push_back({file, plan_file_job(mode, item, choices, request.output_dir, settings)});
    }
    return jobs;
}

int pool_exit_code(const PoolSummary &summary)
{
    // An interrupted run returns 130 even when some of its jobs also failed.
    if (summary.interrupted) {
        return ExitInterrupted;
    }
    return summary.failed == 0 ? ExitOk : ExitFailed;
}

ProgressDisplay::Mode display_mode()
{
    // Progress is drawn only when standard error is a terminal, so redirected standard error gets
    // none.
    return platform::stderr_is_terminal() ? ProgressDisplay::Mode::Terminal : ProgressDisplay::Mode::Silent;
}

int list_presets(const CliRequest &request)
{
    QStringList skipped;
    // Presets that could not be read are named on standard error, and the rest are still listed.
    const QVector<Preset> presets = all_presets(&skipped);
    for (const QString &line : skipped) {
        write_error_line(QStringLiteral("velmora-cli: ") + line);
    }
    for (const Preset &preset : presets) {
        if (request.format == ResultFormat::Json) {
            QJsonObject fields;
            for (const auto &[key, text] : preset.fields) {
                fields.insert(key, text);
            }
            write_stdout_line(
                QString::fromUtf8(QJsonDocument(QJsonObject {{QStringLiteral("name"), preset.name},
                                                             {QStringLiteral("built_in"), preset.built_in},
                                                             {QStringLiteral("fields"), fields}})
                                      .toJson(QJsonDocument::Compact)));
        } else {
            QStringList options;
            for (const auto &[key, text] : preset.fields) {
                // The target is skipped among the options because it has its own column: name,
                // target, built-in or own, then the key=value pairs.
                if (key != QLatin1String("fmt")) {
                    options << key + QLatin1Char('=') + text;
                }
            }
            write_stdout_line(preset.name + QLatin1Char('\t') + preset.target() + QLatin1Char('\t')
                              + (preset.built_in ? QStringLiteral("built-in") : QStringLiteral("own"))
                              + QLatin1Char('\t') + options.join(QLatin1Char(' ')));
        }
    }
    return ExitOk;
}

int run_join(const CliRequest &request, const EngineSettings &settings)
{
    // Files that are not videos are reported as failed at once and do not stop the remaining
    // videos from being joined.
    const JoinInputs inputs = sort_join_inputs(request.files);
    for (const QString &file : inputs.refused) {
        write_result(request.format, file, JobResult::failed(not_a_video_text()));
    }
    const QStringList &videos = inputs.videos;
    // With nothing left to join there is no job. Each refused file already has its failed line.
    if (videos.isEmpty()) {
        return ExitFailed;
    }
    // --output wins when given; otherwise the path comes from the output folder, the first video
    // and the target. Either is resolved against the current folder.
    const QString output = QDir::current().absoluteFilePath(
        request.output_path.isEmpty() ? join_output_path(request.output_dir, videos.first(), request.target)
                                      : request.output_path);
    ProgressDisplay display(display_mode());
    JobPool pool(1, &display, request.format);
    // One job joins every video; its outcome is reported for each of them.
    std::vector<CliJob> jobs;
    jobs.push_back({videos.first(), plan_join_job(videos, output, request.watermark, settings)});
    // The single job is keyed by the first video. The loop below writes the same outcome for every
    // other video, so each joined file gets a line.
    const PoolSummary summary = pool.run(std::move(jobs), request.files);
    const JobResult &outcome = summary.results.front();
    for (const QString &video : videos.mid(1)) {
        write_result(request.format, video, outcome);
    }
    // Refused files count as failures, so two refused files and a successful join still exit with
    // 1.
    const int failed = static_cast<int>(inputs.refused.size());
    if (summary.interrupted) {
        return ExitInterrupted;
    }
    return failed + summary.failed == 0 ? ExitOk : ExitFailed;
}

int run_probes(const CliRequest &request)
{
    int exit_code = ExitOk;
    for (const QString &file : request.files) {
        // A missing or irregular file gets an error line and makes the exit code 1, but the
        // remaining files are still probed.
        const QString path = absolute_normalised(file);
        if (!QFileInfo::exists(path)) {
            write_error_line(QStringLiteral("velmora-cli: ") + file + QStringLiteral(": Input file does not exist."));
            exit_code = ExitFailed;
            continue;
        }
        if (is_irregular_input(path)) {
            write_error_line(QStringLiteral("velmora-cli: ") + file + QStringLiteral(": ") + irregular_input_text());
            exit_code = ExitFailed;
            continue;
        }
        // probe prints the media information and tags prints the rename tags, each as one JSON
        // line.
        write_stdout_line(request.command == CliCommand::Probe
                              ? media_info_json(file, get_media_info(path))
                              : rename_tags_json(file, get_media_info_for_rename(path)));
    }
    return exit_code;
}

}  // namespace

int run_request(const CliRequest &request)
{
    if (request.command == CliCommand::Probe || request.command == CliCommand::Tags) {
        return run_probes(request);
    }
    if (request.command == CliCommand::Presets) {
        return list_presets(request);
    }
    std::optional<Preset> preset;
    // An empty name means no preset. An unknown name is a usage error, caught before any folder is
    // made.
    if (!request.preset.isEmpty()) {
        preset = find_preset(request.preset);
        if (!preset) {
            write_error_line(QStringLiteral("velmora-cli: no preset is named ") + request.preset
                             + QStringLiteral(" (velmora-cli presets lists them)"));
            return ExitUsage;
        }
    }
    // As a batch does: the output folder is made before the first job.
    const QString reason = make_run_output_folder(request.output_dir);
    // A non-empty reason means the folder could not be made, so no job runs.
    if (!reason.isEmpty()) {
        write_error_line(QStringLiteral("velmora-cli: cannot create the output folder ") + request.output_dir
                         + QStringLiteral(": ") + reason);
        return ExitFailed;
    }
    // Read once for the whole run, as the window does when a batch starts.
    EngineSettings settings = engine_settings_from_store();
    // Join returns before the overwrite override, since it takes no --overwrite option.
    if (request.command == CliCommand::Join) {
        return run_join(request, settings);
    }
    // The stored overwrite setting changes only when --overwrite or --no-overwrite was given.
    settings.overwrite = request.overwrite.value_or(settings.overwrite);
    // Any command left here is split, since probe, tags, presets and join have all returned above.
    const Mode mode = request.command == CliCommand::Convert ? Mode::Convert
        : request.command == CliCommand::Compress            ? Mode::Compress
                                                             : Mode::Split;
    std::vector<CliJob> jobs = file_jobs(request, mode, settings, preset);
    // Without --jobs an 8-thread machine gets 8 workers. The max keeps at least one when
    // idealThreadCount reports less.
    const int workers = request.jobs > 0 ? request.jobs : std::max(1, QThread::idealThreadCount());
    ProgressDisplay display(display_mode());
    // Only compress results carry the size change; the others leave it out.
    JobPool pool(workers, &display, request.format, mode == Mode::Compress ? Sizes::Shown : Sizes::Left);
    return pool_exit_code(pool.run(std::move(jobs), request.files));
}

}  // namespace velmora::cli
