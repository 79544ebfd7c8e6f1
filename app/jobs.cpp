#include "app/jobs.h"

#include "app/signals.h"
#include "engine/engine.h"
#include "platform/childprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <exception>
#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

const QString CANCELLED = QStringLiteral("Cancelled");

JobResult call_engine(const JobPlan &plan)
{
    switch (plan.kind) {
    case JobPlan::Kind::Compress:
        return compress_file(plan.path, plan.quality, plan.output_dir, plan.tracker, plan.overwrite, plan.options);
    case JobPlan::Kind::Split:
        return split_video(plan.path, plan.output_dir, plan.split_video_format, plan.tracker, plan.overwrite,
                           plan.split_audio_format);
    case JobPlan::Kind::Join: {
        const JobResult joined = join_files(plan.join_paths, plan.join_output, plan.tracker, plan.watermark);
        // With a watermark the engine reports no path: the runner chose it.
        return joined.success ? JobResult::ok(plan.join_output) : joined;
    }
    case JobPlan::Kind::Convert:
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
    try {
        return call_engine(plan);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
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

QString make_output_folder(const QString &folder)
{
#ifdef Q_OS_WIN
    const std::filesystem::path path(folder.toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
#endif
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && !std::filesystem::is_directory(path, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    return error ? QString::fromLocal8Bit(error.message().c_str()) : QString();
}

}  // namespace velmora
