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
bool is_ffmpeg_input(const QString &input_ext)
{
    return AUDIO_EXTS.contains(input_ext)
        || (VIDEO_EXTS.contains(input_ext) && !VIDEO_EXTS_BY_TARGET_ONLY.contains(input_ext));
}

JobResult from_run(const TrackedRun &run, const QString &output_path)
{
    return run.result.success ? JobResult::ok(output_path) : run.result;
}

// Audio put on a still or animated picture for a video target.
JobResult convert_onto_background(const QString &input, const QString &output, const QString &encoder,
                                  const ConversionOptions &options, const JobTrackerPtr &tracker)
{
    const QString ffmpeg = get_ffmpeg_bin();
    // Holds the extracted cover picture, a name of this job's own: a cancelled job removing
    // it late cannot take the picture of its re-run.
    StagedOutputs work_files;
    QString background;
    // Without a trim end the audio's own length tells where the picture stops.
    std::optional<double> audio_seconds;
    if (*options.audio_bg_mode == QLatin1String("album")) {
        QString error;
        background = work_files.scratch(output, QStringLiteral(".art.jpg"), &error);
        if (background.isEmpty()) {
            return JobResult::failed(QStringLiteral("Error: ") + error);
        }
        const OneShotRun extraction =
            run_one_shot(ffmpeg, album_art_command(ffmpeg, input, background).mid(1), ChildWindow::Hidden);
        if (extraction.status == OneShotRun::Status::NotFound || extraction.status == OneShotRun::Status::StartFailed) {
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
        // FFmpeg described the audio while it read the cover: no second run asks its length.
        audio_seconds = parse_media_info(QString::fromUtf8(extraction.standard_error)).duration_seconds;
    } else {
        background = options.audio_bg_path.value_or(QString());
        if (background.isEmpty() || !QFileInfo(background).isFile()) {
            return JobResult::failed(QStringLiteral("Custom background image not found."));
        }
        background = absolute_normalised(background);
        if (options.end_time.isEmpty()) {
            audio_seconds = get_media_info(input).duration_seconds;
        }
    }
    const auto command = [&](const QString &write_path) {
        return background_form_command(ffmpeg, background, input, write_path, encoder, options, audio_seconds);
    };
    return from_run(run_ffmpeg_for_output(command, tracker, output, trim_span(options)), output);
}

JobResult convert_checked(const QString &input_path, const QString &target_format, const ConversionOptions &options,
                          const QString &output_dir, const JobTrackerPtr &tracker, const EngineSettings &settings)
{
    const QString input = absolute_normalised(input_path);
    if (!QFileInfo::exists(input)) {
        return JobResult::failed(QStringLiteral("Input file does not exist."));
    }
    if (is_irregular_input(input)) {
        return JobResult::failed(irregular_input_text());
    }
    QString target = target_format.toLower();
    if (target.startsWith(QLatin1Char('.'))) {
        target.remove(0, 1);
    }
    const QString input_ext = split_ext(input).ext.toLower();
    const QString output = conversion_output_path(input, output_dir, target, settings.rename_pattern);
    const QString encoder = choose_video_encoder(settings);

    if (QFileInfo::exists(output) && !settings.overwrite) {
        return JobResult::failed(QStringLiteral("File already exists. Skipping..."));
    }
    if (input_ext == QLatin1Char('.') + target) {
        return JobResult::failed(QStringLiteral("Input and output formats are the same."));
    }
    if (is_same_file(output, input)) {
        return JobResult::failed(QStringLiteral("Output file is the same as the input file."));
    }
    const QString clash = claim_outputs(tracker, {output});
    if (!clash.isEmpty()) {
        return JobResult::failed(clash);
    }
    if (input_ext == QLatin1String(".svg")) {
        return convert_svg(input, output, target, options);
    }
    const bool by_ffmpeg = is_ffmpeg_input(input_ext) || is_video_format(target) || is_audio_format(target)
        || (target == QLatin1String("gif") && !gif_by_image_library(input));
    if (!by_ffmpeg) {
        return convert_with_image_library(input, output, input_ext, target, options);
    }
    const QString problem = trim_problem(options);
    if (!problem.isEmpty()) {
        return JobResult::failed(problem);
    }
    if (AUDIO_EXTS.contains(input_ext) && is_video_format(target) && options.audio_bg_mode) {
        return convert_onto_background(input, output, encoder, options, tracker);
    }
    const QString ffmpeg = get_ffmpeg_bin();
    const auto command = [&](const QString &write_path) {
        return general_form_command(ffmpeg, input, write_path, input_ext, target, encoder, options);
    };
    return from_run(run_ffmpeg_for_output(command, tracker, output, trim_span(options)), output);
}

}  // namespace

JobResult convert_file(const QString &input_path, const QString &target_format, const ConversionOptions &options,
                       const QString &output_dir, const JobTrackerPtr &tracker, const EngineSettings &settings)
{
    try {
        return convert_checked(input_path, target_format, options, output_dir, tracker, settings);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Error: unexpected failure"));
    }
}

}  // namespace velmora
