#include "app/jobs.h"

#include "app/signals.h"
#include "engine/engine.h"
#include "engine/naming/outputpaths.h"
#include "platform/threadpriority.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <exception>

namespace velmora {

namespace {

const QString CANCELLED = QStringLiteral("Cancelled");

JobResult call_engine(const JobPlan &plan)
{
    switch (plan.kind) {
    case Mode::Compress:
        return compress_file(plan.path, plan.quality, plan.output_dir, plan.tracker, plan.overwrite, plan.options);
    case Mode::Split:
        return split_video(plan.path, plan.output_dir, plan.split_video_format, plan.tracker, plan.overwrite,
                           plan.split_audio_format);
    case Mode::Join: {
        // The runner names the join's output, so the runner's job claims it.
        const QString clash = _claim_outputs(plan.tracker, {plan.join_output});
        if (!clash.isEmpty()) {
            return JobResult::failed(clash);
        }
        const JobResult joined = join_files(plan.join_paths, plan.join_output, plan.tracker, plan.watermark);
        // With a watermark the engine reports no path: the runner chose it.
        return joined.success ? JobResult::ok(plan.join_output) : joined;
    }
    case Mode::Convert:
        break;
    }
    const QString fmt = plan.fmt ? plan.fmt->get() : QString();
    return convert_file(plan.path, fmt, plan.options, plan.output_dir, plan.tracker, plan.overwrite);
}

}  // namespace

JobResult run_job(const JobPlan &plan)
{
    if ((plan.cancelled_all && plan.cancelled_all->load()) || (plan.tracker && plan.tracker->cancelled())) {
        return JobResult::failed(CANCELLED);
    }
    // Once per worker thread: conversions give way to the window when the processors are busy.
    static thread_local const bool lowered = [] {
        platform::lower_current_thread_priority();
        return true;
    }();
    Q_UNUSED(lowered)
    JobResult result;
    try {
        result = call_engine(plan);
    } catch (const std::exception &error) {
        result = JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        result = JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
    _settle_output_claims(plan.tracker, result.success);
    return result;
}

std::function<void()> make_job(JobPlan plan)
{
    return [plan = std::move(plan)] {
        const JobResult result = run_job(plan);
        emit plan.carrier->result(plan.row, result.success, result.message);
    };
}

QString join_output_path(const QString &output_dir, const QString &first_input, const QString &extension)
{
    const QString name = QStringLiteral("joined_") + QTime::currentTime().toString(QStringLiteral("HHmmss"))
                         + QLatin1Char('.') + extension;
    const QString folder = output_dir.isEmpty() ? QFileInfo(first_input).absolutePath() : output_dir;
    return QDir(folder).filePath(name);
}

}  // namespace velmora
