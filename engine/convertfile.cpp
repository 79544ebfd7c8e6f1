#include "engine/convertfile.h"

#include "engine/av/avcommands.h"
#include "engine/av/oneshotrun.h"
#include "engine/av/ffmpegrunner.h"
#include "engine/av/gpuprobe.h"
#include "engine/av/mediaprobe.h"
#include "engine/jobs/stagedoutputs.h"
#include "engine/av/trim.h"
#include "engine/jobs/mediakinds.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"
#include "engine/picture/rasterconvert.h"
#include "engine/svg/svgrender.h"

#include <QFileInfo>

#include <exception>

namespace velmora {

namespace {

// Two video containers reach FFmpeg only through a video, audio or GIF target; with a picture
// target they stay with the image library, which refuses them.
const QSet<QString> VIDEO_EXTS_BY_TARGET_ONLY = {QStringLiteral(".flv"), QStringLiteral(".wmv")};

// An input FFmpeg converts whatever the target. A function, not a set built at start-up: the
// media kinds live in another file, whose sets may not exist yet while this one is set up.
bool isFfmpegInput(const QString &input_ext)
{
    return AUDIO_EXTS.contains(input_ext)
           || (VIDEO_EXTS.contains(input_ext) && !VIDEO_EXTS_BY_TARGET_ONLY.contains(input_ext));
}

JobResult fromRun(const TrackedRun &run, const QString &output_path)
{
    return run.result.success ? JobResult::ok(output_path) : run.result;
}

// Audio put on a still or animated picture for a video target.
JobResult convertOntoBackground(const QString &input, const QString &output, const QString &encoder,
                                const ConversionOptions &options, const JobTrackerPtr &tracker)
{
    const QString ffmpeg = _get_ffmpeg_bin();
    // Holds the extracted cover picture, a name of this job's own: a cancelled job removing
    // it late cannot take the picture of its re-run.
    StagedOutputs work_files;
    QString background;
    if (*options.audio_bg_mode == QLatin1String("album")) {
        QString error;
        background = work_files.scratch(output, QStringLiteral(".art.jpg"), &error);
        if (background.isEmpty()) {
            return JobResult::failed(QStringLiteral("Error: ") + error);
        }
        const OneShotRun extraction =
            _run_one_shot(ffmpeg, _album_art_command(ffmpeg, input, background).mid(1), ChildWindow::Hidden);
        if (extraction.status == OneShotRun::Status::NotFound
            || extraction.status == OneShotRun::Status::StartFailed) {
            return JobResult::failed(QStringLiteral("Error: ") + extraction.error_text);
        }
        if (tracker && tracker->cancelled()) {
            return JobResult::failed(QStringLiteral("Cancelled by user."));
        }
        // The picture's name was reserved as an empty file: it stays empty when there is no
        // cover, or when the extraction failed midway.
        if (QFileInfo(background).size() == 0) {
            return JobResult::failed(QStringLiteral("No album art found in this audio file."));
        }
    } else {
        background = options.audio_bg_path.value_or(QString());
        if (background.isEmpty() || !QFileInfo(background).isFile()) {
            return JobResult::failed(QStringLiteral("Custom background image not found."));
        }
        background = _absolute_normalised(background);
    }
    // A trim with a start alone ends with the audio: its length tells where the picture stops.
    std::optional<double> audio_seconds;
    if (!options.start_time.isEmpty() && options.end_time.isEmpty()) {
        audio_seconds = _get_media_info(input).duration_seconds;
    }
    const auto command = [&](const QString &write_path) {
        return _background_form_command(ffmpeg, background, input, write_path, encoder, options, audio_seconds);
    };
    return fromRun(_run_ffmpeg_for_output(command, tracker, output, _trim_span(options)), output);
}

JobResult convertChecked(const QString &input_path, const QString &target_format, const ConversionOptions &options,
                         const QString &output_dir, const JobTrackerPtr &tracker, const EngineSettings &settings)
{
    const QString input = _absolute_normalised(input_path);
    if (!QFileInfo::exists(input)) {
        return JobResult::failed(QStringLiteral("Input file does not exist."));
    }
    if (_is_irregular_input(input)) {
        return JobResult::failed(_irregular_input_text());
    }
    QString target = target_format.toLower();
    if (target.startsWith(QLatin1Char('.'))) {
        target.remove(0, 1);
    }
    const QString input_ext = _split_ext(input).ext.toLower();
    const QString output = _conversion_output_path(input, output_dir, target, settings.rename_pattern);
    const QString encoder = _choose_video_encoder(settings);

    if (QFileInfo::exists(output) && !settings.overwrite) {
        return JobResult::failed(QStringLiteral("File already exists. Skipping..."));
    }
    if (input_ext == QLatin1Char('.') + target) {
        return JobResult::failed(QStringLiteral("Input and output formats are the same."));
    }
    if (_is_same_file(output, input)) {
        return JobResult::failed(QStringLiteral("Output file is the same as the input file."));
    }
    const QString clash = _claim_outputs(tracker, {output});
    if (!clash.isEmpty()) {
        return JobResult::failed(clash);
    }
    if (input_ext == QLatin1String(".svg")) {
        return _convert_svg(input, output, target, options);
    }
    const bool by_ffmpeg = isFfmpegInput(input_ext) || _is_video_format(target)
                           || _is_audio_format(target) || target == QLatin1String("gif");
    if (!by_ffmpeg) {
        return _convert_with_image_library(input, output, input_ext, target, options);
    }
    const QString trim_problem = _trim_problem(options);
    if (!trim_problem.isEmpty()) {
        return JobResult::failed(trim_problem);
    }
    if (AUDIO_EXTS.contains(input_ext) && _is_video_format(target) && options.audio_bg_mode) {
        return convertOntoBackground(input, output, encoder, options, tracker);
    }
    const QString ffmpeg = _get_ffmpeg_bin();
    const auto command = [&](const QString &write_path) {
        return _general_form_command(ffmpeg, input, write_path, input_ext, target, encoder, options);
    };
    return fromRun(_run_ffmpeg_for_output(command, tracker, output, _trim_span(options)), output);
}

}  // namespace

JobResult convert_file(const QString &input_path, const QString &target_format, const ConversionOptions &options,
                       const QString &output_dir, const JobTrackerPtr &tracker, const EngineSettings &settings)
{
    try {
        return convertChecked(input_path, target_format, options, output_dir, tracker, settings);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
}

}  // namespace velmora
