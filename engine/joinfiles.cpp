/*
 * Joins several videos into one output file, in list order. join_files turns any exception into a
 * failed result. joinChecked makes every path absolute and refuses the whole join before anything
 * is written if an input is irregular or names the output itself. It then picks one of two paths:
 * a stream copy driven by a list file when there is no watermark, or a filter graph sized for the
 * input count and the first input's resolution. Both hand _run_ffmpeg_for_output a command builder
 * that takes the path FFmpeg is to write.
 */
#include "engine/joinfiles.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/jobs/regularinput.h"
#include "engine/av/mediaprobe.h"
#include "engine/jobs/stagedoutputs.h"
#include "engine/naming/outputpaths.h"
#include "engine/av/watermarkfont.h"
#include "engine/av/wholefilecommands.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace velmora {

namespace {

JobResult joinByCopy(const QStringList &inputs, const QString &output, const JobTrackerPtr &tracker)
{
    // Every name is checked before the list file is made, so a refused name leaves no scratch file
    // behind.
    for (const QString &input : inputs) {
        // The list has one directive per line: a line break in a name would add directives.
        if (input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r'))) {
            return JobResult::failed(QStringLiteral("Cannot join a file whose name contains a line break: ")
                                     + QDir::toNativeSeparators(input));
        }
    }
    // A name of this job's own, removed when the job ends whatever its outcome.
    StagedOutputs work_files;
    QString error;
    const QString list_path = work_files.scratch(output, QStringLiteral(".list.txt"), &error);
    if (list_path.isEmpty()) {
        return JobResult::failed(error);
    }
    QFile list(list_path);
    const QByteArray text = _join_list_text(inputs);
    // The byte count and the flush are both checked, so a short write or a full disk fails the job
    // instead of letting FFmpeg join from a truncated list.
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(text) != text.size() || !list.flush()) {
        return JobResult::failed(list.errorString());
    }
    list.close();
    const QString ffmpeg = _get_ffmpeg_bin();
    // list_path and ffmpeg are captured by reference and are valid only while this call lasts; the
    // runner supplies the path to write, which need not be output itself.
    const auto command = [&](const QString &write_path) { return _join_copy_command(ffmpeg, list_path, write_path); };
    const TrackedRun run = _run_ffmpeg_for_output(command, tracker, output);
    // On success the result is replaced by one carrying the output path; a failure is passed on as
    // the runner gave it.
    return run.result.success ? JobResult::ok(output) : run.result;
}

JobResult joinWithWatermark(const QStringList &inputs, const QString &output, const JobTrackerPtr &tracker,
                            const QString &watermark_text, const EngineSettings &settings)
{
    WatermarkStyle style;
    style.text = watermark_text;
    style.size = settings.wm_size;
    style.opacity = settings.wm_opacity;
    style.font_file = _watermark_font_file(settings.wm_font);

    // The fallback is used whenever the first input's probed resolution has no "x"; only the first
    // input is probed. For example, "1920x1080" gives width "1920" and height "1080".
    QString width = QStringLiteral("1280");
    QString height = QStringLiteral("720");
    const QString res = _get_media_info(inputs.first()).res;
    if (res.contains(QLatin1Char('x'))) {
        width = res.section(QLatin1Char('x'), 0, 0);
        height = res.section(QLatin1Char('x'), 1, 1);
    }
    const QString graph = _watermark_filter_graph(inputs.size(), width, height, style);
    const QString ffmpeg = _get_ffmpeg_bin();
    const auto command = [&](const QString &write_path) {
        return _join_watermark_command(ffmpeg, inputs, graph, write_path);
    };
    return _run_ffmpeg_for_output(command, tracker, output).result;
}

JobResult joinChecked(const QStringList &input_paths, const QString &output_path, const JobTrackerPtr &tracker,
                      const QString &watermark_text, const EngineSettings &settings)
{
    // An empty list is refused here, before joinWithWatermark would call inputs.first() on it.
    if (input_paths.isEmpty()) {
        return JobResult::failed(QStringLiteral("No files to join."));
    }
    const QString output = _absolute_normalised(output_path);
    QStringList inputs;
    for (const QString &path : input_paths) {
        inputs << _absolute_normalised(path);
        if (_is_irregular_input(inputs.last())) {
            return JobResult::failed(_irregular_input_text());
        }
        // Compared against the normalised output, so another spelling of the same file is caught
        // as well.
        if (_is_same_file(inputs.last(), output)) {
            return JobResult::failed(QStringLiteral("Output file is the same as an input file."));
        }
    }
    if (watermark_text.isEmpty()) {
        return joinByCopy(inputs, output, tracker);
    }
    return joinWithWatermark(inputs, output, tracker, watermark_text, settings);
}

}  // namespace

JobResult join_files(const QStringList &input_paths, const QString &output_path, const JobTrackerPtr &tracker,
                     const QString &watermark_text, const EngineSettings &settings)
{
    // Exception text is decoded with the local 8-bit encoding; anything that is not a
    // std::exception gets a fixed message.
    try {
        return joinChecked(input_paths, output_path, tracker, watermark_text, settings);
    } catch (const std::exception &error) {
        return JobResult::failed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("unexpected failure"));
    }
}

}  // namespace velmora
