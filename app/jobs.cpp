#include "app/jobs.h"

#include "app/signals.h"
#include "engine/engine.h"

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

JobResult call_engine(const JobSpec &spec)
{
    switch (spec.kind) {
    case JobSpec::Kind::Compress:
        return compress_file(spec.path, spec.quality, spec.output_dir, spec.tracker, spec.overwrite, spec.options);
    case JobSpec::Kind::Split:
        return split_video(spec.path, spec.output_dir, spec.split_video_format, spec.tracker, spec.overwrite,
                           spec.split_audio_format);
    case JobSpec::Kind::Join: {
        const JobResult joined = join_files(spec.join_paths, spec.join_output, spec.tracker, spec.watermark);
        // With a watermark the engine reports no path: the runner chose it.
        return joined.success ? JobResult::ok(spec.join_output) : joined;
    }
    case JobSpec::Kind::Convert:
        break;
    }
    const QString fmt = spec.fmt ? spec.fmt->get() : QString();
    return convert_file(spec.path, fmt, spec.options, spec.output_dir, spec.tracker, spec.overwrite);
}

}  // namespace

JobResult run_job(const JobSpec &spec)
{
    if ((spec.cancelled_all && spec.cancelled_all->load()) || (spec.tracker && spec.tracker->cancelled())) {
        return JobResult::failed(CANCELLED);
    }
    try {
        return call_engine(spec);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
}

std::function<void()> make_job(JobSpec spec)
{
    return [spec = std::move(spec)] {
        const JobResult result = run_job(spec);
        emit spec.carrier->result(spec.row, result.success, result.message);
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
