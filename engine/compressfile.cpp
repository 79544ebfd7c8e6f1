#include "engine/compressfile.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/av/trim.h"
#include "engine/jobs/mediakinds.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"
#include "engine/picture/picturecompress.h"
#include "engine/av/wholefilecommands.h"

#include <QFileInfo>

#include <exception>

namespace velmora {

namespace {

JobResult compressChecked(const QString &input_path, int quality, const QString &output_dir,
                          const JobTrackerPtr &tracker, const EngineSettings &settings,
                          const ConversionOptions &options)
{
    const QString input = _absolute_normalised(input_path);
    if (_is_irregular_input(input)) {
        return JobResult::failed(_irregular_input_text());
    }
    const QString ext = _split_ext(input).ext.toLower();
    QString error;
    const QString output = _compression_output_path(input, output_dir, &error);
    if (output.isEmpty()) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + error);
    }
    const QString clash = _claim_outputs(tracker, {output});
    if (!clash.isEmpty()) {
        return JobResult::failed(clash);
    }
    const bool by_ffmpeg = VIDEO_EXTS.contains(ext) || AUDIO_EXTS.contains(ext);
    const bool picture = IMAGE_EXTS.contains(ext);  // SVG included: the picture path refuses it
    // An existing output stays until the new one replaces it: a refused input, a failure or a
    // cancel leaves it as it was.
    if (QFileInfo::exists(output) && !settings.overwrite) {
        return JobResult::failed(QStringLiteral("File already exists. Skipping..."));
    }
    if (by_ffmpeg) {
        const QString trim_problem = _trim_problem(options);
        if (!trim_problem.isEmpty()) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + trim_problem);
        }
        const CompressKind kind = VIDEO_EXTS.contains(ext) ? CompressKind::Video : CompressKind::Audio;
        const QString ffmpeg = _get_ffmpeg_bin();
        const auto command = [&](const QString &write_path) {
            return _compress_command(ffmpeg, input, write_path, kind, quality, options);
        };
        const TrackedRun run = _run_ffmpeg_for_output(command, tracker, output, _trim_span(options));
        if (run.start_error) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + run.result.message);
        }
        if (!run.result.success) {
            return JobResult::failed(QStringLiteral("FFmpeg Error: ") + run.result.message);
        }
        return JobResult::ok(output);
    }
    if (picture) {
        return _compress_picture(input, output, ext, quality);
    }
    return JobResult::failed(QStringLiteral("Unsupported format for compression: ") + ext);
}

}  // namespace

JobResult compress_file(const QString &input_path, int quality, const QString &output_dir,
                        const JobTrackerPtr &tracker, const EngineSettings &settings, const ConversionOptions &options)
{
    try {
        return compressChecked(input_path, quality, output_dir, tracker, settings, options);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Compression Error: unexpected failure"));
    }
}

}  // namespace velmora
