/*
 * Splits one video into a video-only file and an audio file with two FFmpeg runs. split_checked
 * refuses non-videos, irregular inputs, existing outputs, outputs equal to the input and outputs
 * another job has claimed. It then stages both outputs, runs the video command and then the audio
 * command, and commits both only after both succeed. split_video wraps it so that any exception
 * becomes a failed JobResult.
 */
#include "engine/splitvideo.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/jobs/jobplan.h"
#include "engine/jobs/stagedoutputs.h"
#include "engine/jobs/regularinput.h"
#include "engine/naming/outputpaths.h"
#include "engine/av/wholefilecommands.h"

#include <QFileInfo>

#include <exception>

namespace velmora {

namespace {

JobResult split_checked(const QString &input_path, const QString &output_dir, const QString &video_format,
                        const JobTrackerPtr &tracker, const EngineSettings &settings, const QString &audio_format)
{
    // The normalised absolute form gives the type checks and same-file comparisons below a single
    // path.
    const QString input = absolute_normalised(input_path);
    // A picture or an audio file holds no video to take apart: FFmpeg would leave a one-frame
    // video behind.
    if (!is_split_input(input)) {
        return JobResult::failed(not_a_video_text());
    }
    if (is_irregular_input(input)) {
        return JobResult::failed(irregular_input_text());
    }
    // Lowercased, so "MP4" and "mp4" give the same output paths and command.
    const QString format = video_format.toLower();
    const SplitOutputs outputs = split_output_paths(input, output_dir, format, audio_format);
    // Either existing output stops the job unless overwrite is set. The check looks at the final
    // paths, not the staged ones.
    if (!settings.overwrite && (QFileInfo::exists(outputs.video) || QFileInfo::exists(outputs.audio))) {
        return JobResult::failed(QStringLiteral("File already exists. Skipping..."));
    }
    // Checked even with overwrite on, so an output never replaces its own input.
    if (is_same_file(outputs.video, input) || is_same_file(outputs.audio, input)) {
        return JobResult::failed(QStringLiteral("Output file is the same as the input file."));
    }
    // A non-empty text names a clash with paths another tracked job has already claimed; the job
    // stops before anything is staged.
    const QString clash = claim_outputs(tracker, {outputs.video, outputs.audio});
    if (!clash.isEmpty()) {
        return JobResult::failed(clash);
    }
    // Both parts or neither: the video part of this run is moved into place only once the
    // audio part has succeeded too, so the outputs of an earlier run stay as they were.
    StagedOutputs staged;
    QString error;
    const QString video_path = staged.stage(outputs.video, &error);
    // The audio part is staged only if the video part was. An empty path from either step leaves
    // its reason in error.
    const QString audio_path = video_path.isEmpty() ? QString() : staged.stage(outputs.audio, &error);
    if (audio_path.isEmpty()) {
        return JobResult::failed(error);
    }
    const QString ffmpeg = get_ffmpeg_bin();
    const TrackedRun video = run_ffmpeg_with_tracking(split_video_command(ffmpeg, input, video_path, format), tracker);
    // A run that never started returns its own result unchanged, without the split prefix.
    if (video.start_error) {
        return video.result;
    }
    if (!video.result.success) {
        return JobResult::failed(QStringLiteral("Video split failed: ") + video.result.message);
    }
    // Audio runs only after a successful video run. A failure here leaves the staged video
    // uncommitted.
    const TrackedRun audio =
        run_ffmpeg_with_tracking(split_audio_command(ffmpeg, input, audio_path, audio_format), tracker);
    if (audio.start_error) {
        return audio.result;
    }
    if (!audio.result.success) {
        return JobResult::failed(QStringLiteral("Audio split failed: ") + audio.result.message);
    }
    // Only now do both parts replace the final paths; a failed commit reports its own error.
    if (!staged.commit(&error)) {
        return JobResult::failed(error);
    }
    // For example "clip.mp4||clip_audio.mp3": the final paths, not the staged ones.
    return JobResult::ok(outputs.video + QStringLiteral("||") + outputs.audio);
}

}  // namespace

JobResult split_video(const QString &input_path, const QString &output_dir, const QString &video_format,
                      const JobTrackerPtr &tracker, const EngineSettings &settings, const QString &audio_format)
{
    try {
        return split_checked(input_path, output_dir, video_format, tracker, settings, audio_format);
    } catch (const std::exception &error) {
        // what() is read as local 8-bit text. Anything that is not a std::exception gets a fixed
        // message.
        return JobResult::failed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("unexpected failure"));
    }
}

}  // namespace velmora
