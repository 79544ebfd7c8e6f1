/*
 * Turns a listed file or a set of videos into a JobPlan and runs one plan against the engine's
 * entry points. plan_file_job and plan_join_job fill only the members their mode reads.
 * run_job_plan checks for cancellation, hands the plan to dispatch, which picks the entry point by
 * mode, turns exceptions into failed results, and settles the tracker's output claims last.
 * EntryPoints::engine() binds the real engine functions, and tests can pass others. The remaining
 * helpers decide which files a join or split takes, and name a join's output and a run's output
 * folder.
 */
#include "engine/jobs/jobplan.h"

#include "engine/compressfile.h"
#include "engine/convertfile.h"
#include "engine/joinfiles.h"
#include "engine/jobs/mediakinds.h"
#include "engine/naming/outputpaths.h"
#include "engine/splitvideo.h"

#include <QDir>
#include <QTime>

#include <exception>

namespace velmora {

namespace {

JobResult dispatch(const JobPlan &plan, const EntryPoints &engine)
{
    // QStringList::value(0) gives an empty string for an empty list instead of indexing past its
    // end; a join uses the whole list instead.
    const QString input = plan.inputs.value(0);
    switch (plan.mode) {
    case Mode::Compress:
        return engine.compress(input, plan.quality, plan.output_dir, plan.tracker, plan.settings, plan.options);
    case Mode::Split:
        return engine.split(input, plan.output_dir, plan.split_video_format, plan.tracker, plan.settings,
                            plan.split_audio_format);
    case Mode::Join: {
        // The front end named the join's output, so the plan's job claims it.
        const QString clash = claim_outputs(plan.tracker, {plan.output});
        if (!clash.isEmpty()) {
            return JobResult::failed(clash);
        }
        const JobResult joined = engine.join(plan.inputs, plan.output, plan.tracker, plan.watermark, plan.settings);
        // On success the message is always plan.output, whatever the engine returned, so the
        // caller gets the joined file's path.
        return joined.success ? JobResult::ok(plan.output) : joined;
    }
    case Mode::Convert:
        break;
    }
    // Convert leaves the switch and runs here; get() reads the format current at dispatch, so a
    // change made while the job waited is used, and a plan without a target passes an empty
    // format.
    const QString target = plan.target ? plan.target->get() : QString();
    return engine.convert(input, target, plan.options, plan.output_dir, plan.tracker, plan.settings);
}

}  // namespace

JobPlan plan_file_job(Mode mode, const FileItem &item, const FileChoices &choices, const QString &output_dir,
                      const EngineSettings &settings)
{
    JobPlan plan;
    plan.inputs = QStringList {item.path};
    plan.output_dir = output_dir;
    plan.settings = settings;
    // Join is not a job of one file, so it falls through with Convert and becomes a conversion;
    // Split takes no options from the item.
    switch (mode) {
    case Mode::Compress:
        plan.mode = Mode::Compress;
        plan.quality = choices.quality;
        plan.options = build_options(item);
        return plan;
    case Mode::Split:
        plan.mode = Mode::Split;
        plan.split_video_format = choices.split_video_format;
        plan.split_audio_format = choices.split_audio_format;
        return plan;
    case Mode::Convert:
    case Mode::Join:
        break;
    }
    plan.mode = Mode::Convert;
    // A reader, not a copy of the text, so the job reads fmt when it starts.
    plan.target = item.fmt.reader();
    plan.options = build_options(item);
    return plan;
}

QString not_a_video_text()
{
    return QStringLiteral("Not a video file");
}

bool is_join_input(const QString &path)
{
    // extension_of lower-cases and keeps the dot, so "Clip.MKV" gives ".mkv", the form VIDEO_EXTS
    // holds.
    return VIDEO_EXTS.contains(extension_of(path));
}

bool is_split_input(const QString &path)
{
    return is_join_input(path);
}

JoinInputs sort_join_inputs(const QStringList &paths)
{
    JoinInputs inputs;
    // Each path goes to exactly one list, and each list keeps the input order.
    for (const QString &path : paths) {
        (is_join_input(path) ? inputs.videos : inputs.refused) << path;
    }
    return inputs;
}

JobPlan plan_join_job(const QStringList &videos, const QString &output, const QString &watermark,
                      const EngineSettings &settings)
{
    JobPlan plan;
    plan.mode = Mode::Join;
    plan.inputs = videos;
    plan.output = output;
    plan.watermark = watermark;
    plan.settings = settings;
    return plan;
}

QString join_output_path(const QString &output_dir, const QString &first_input, const QString &extension)
{
    // At 14:05:09 with extension "mp4" the name is "joined_140509.mp4"; two joins started in the
    // same second into one folder get the same name.
    const QString name = QStringLiteral("joined_") + QTime::currentTime().toString(QStringLiteral("HHmmss"))
        + QLatin1Char('.') + extension;
    return QDir(output_folder_for(absolute_normalised(first_input), output_dir)).filePath(name);
}

QString make_run_output_folder(const QString &output_dir)
{
    // A relative folder is one per input folder: each job makes its own when it claims its
    // outputs.
    if (output_dir.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(output_dir))) {
        return {};
    }
    return make_output_folder(output_dir);
}

EntryPoints EntryPoints::engine()
{
    EntryPoints engine;
    engine.convert = convert_file;
    engine.compress = compress_file;
    engine.split = split_video;
    engine.join = join_files;
    return engine;
}

JobResult run_job_plan(const JobPlan &plan, const EntryPoints &entry_points)
{
    // Checked before dispatch and again after it; the run-wide flag and the tracker may each be
    // null, and either one being set counts.
    const auto cancelled = [&plan] {
        return (plan.cancelled_all && plan.cancelled_all->load()) || (plan.tracker && plan.tracker->cancelled());
    };
    if (cancelled()) {
        return JobResult::stopped_by_cancel(QStringLiteral("Cancelled"));
    }
    JobResult result;
    try {
        // Every exception is caught here, so run_job_plan never throws and the claims below are
        // still settled.
        result = dispatch(plan, entry_points);
    } catch (const std::exception &error) {
        result = JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        result = JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
    // The entry points word a cancel their own way ("FFmpeg Error: Cancelled by user."), and
    // a job that fails once it was asked to stop was stopped by that request all the same.
    if (!result.success && cancelled()) {
        // Only set when success is false, so cancelled and success are never both true.
        result.cancelled = true;
    }
    // Reached for every dispatched result; the early cancel above returns before this, having
    // dispatched nothing.
    settle_output_claims(plan.tracker, result.success);
    return result;
}

}  // namespace velmora
