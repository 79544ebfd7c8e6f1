#include "engine/compressfile.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/av/trim.h"
#include "engine/jobs/mediakinds.h"
#include "engine/jobs/regularinput.h"
#include "engine/jobs/stagedoutputs.h"
#include "engine/naming/outputpaths.h"
#include "engine/picture/picturecompress.h"
#include "engine/av/wholefilecommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace velmora {

namespace {

// Read and written a piece at a time, so a cancel stops the copy of a long video soon.
constexpr qint64 COPY_CHUNK_BYTES = qint64(1) << 20;

enum class Copy { Done, Failed, Cancelled };

// Whether the output holds a cut of the input (a trim) rather than all of it.
enum class Cut { Whole, Trimmed };

// Writes the bytes of from over the file at to, which must exist (a staged name stays
// reserved while it is filled). The input is only read.
Copy copy_into(const QString &from, const QString &to, const JobTrackerPtr &tracker, QString *reason)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly)) {
        *reason = source.errorString();
        return Copy::Failed;
    }
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *reason = target.errorString();
        return Copy::Failed;
    }
    while (!source.atEnd()) {
        if (tracker && tracker->cancelled()) {
            return Copy::Cancelled;
        }
        const QByteArray chunk = source.read(COPY_CHUNK_BYTES);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            *reason = source.errorString();
            return Copy::Failed;
        }
        if (target.write(chunk) != chunk.size()) {
            *reason = target.errorString();
            return Copy::Failed;
        }
    }
    const bool flushed = target.flush();
    target.close();  // before the move into place: an open file cannot be replaced on Windows
    if (!flushed || target.error() != QFileDevice::NoError) {
        *reason = target.errorString();
        return Copy::Failed;
    }
    return Copy::Done;
}

// Moves the staged output of a compression into place, with both sizes. An output no smaller
// than its input gained nothing: a copy of the input takes its place first, so the output
// folder still holds one file per input and nothing grew. Not for a trimmed output: it holds
// what the user cut, which a copy of the whole input would undo.
JobResult commit_compressed(const QString &input, const QString &output, const QString &written, StagedOutputs &staged,
                            Cut cut, const JobTrackerPtr &tracker)
{
    JobResult result = JobResult::ok(output);
    result.input_bytes = QFileInfo(input).size();
    result.output_bytes = QFileInfo(written).size();
    if (cut == Cut::Whole && result.output_bytes >= result.input_bytes) {
        QString reason;
        switch (copy_into(input, written, tracker, &reason)) {
        case Copy::Done:
            break;
        case Copy::Cancelled:
            return JobResult::stopped_by_cancel(QStringLiteral("Compression Error: Cancelled by user."));
        case Copy::Failed:
            return JobResult::failed(QStringLiteral("Compression Error: cannot keep the original: ") + reason);
        }
        result.output_bytes = QFileInfo(written).size();
        result.kept_original = true;
    }
    // A cancel that came while the encoder finished still wins: nothing appears after it.
    if (tracker && tracker->cancelled()) {
        return JobResult::stopped_by_cancel(QStringLiteral("Compression Error: Cancelled by user."));
    }
    QString error;
    if (!staged.commit(&error)) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + error);
    }
    return result;
}

JobResult compress_checked(const QString &input_path, int quality, const QString &output_dir,
                           const JobTrackerPtr &tracker, const EngineSettings &settings,
                           const ConversionOptions &options)
{
    const QString input = absolute_normalised(input_path);
    if (is_irregular_input(input)) {
        return JobResult::failed(irregular_input_text());
    }
    const QString ext = split_ext(input).ext.toLower();
    QString error;
    const QString output = compression_output_path(input, output_dir, &error);
    if (output.isEmpty()) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + error);
    }
    const QString clash = claim_outputs(tracker, {output});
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
        const QString problem = trim_problem(options);
        if (!problem.isEmpty()) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + problem);
        }
        const CompressKind kind = VIDEO_EXTS.contains(ext) ? CompressKind::Video : CompressKind::Audio;
        StagedOutputs staged;
        const QString write_path = staged.stage(output, &error);
        if (write_path.isEmpty()) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + error);
        }
        const TrackedRun run = run_ffmpeg_with_tracking(
            compress_command(get_ffmpeg_bin(), input, write_path, kind, quality, options), tracker, trim_span(options));
        if (run.start_error) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + run.result.message);
        }
        if (!run.result.success) {
            return JobResult::failed(QStringLiteral("FFmpeg Error: ") + run.result.message);
        }
        const Cut cut = input_trim_arguments(options).isEmpty() ? Cut::Whole : Cut::Trimmed;
        return commit_compressed(input, output, write_path, staged, cut, tracker);
    }
    if (ext == QLatin1String(".svg")) {
        return compress_picture(input, output, ext, quality);  // refused, before anything is written
    }
    if (picture) {
        StagedOutputs staged;
        const QString write_path = staged.stage(output, &error);
        if (write_path.isEmpty()) {
            return JobResult::failed(QStringLiteral("Compression Error: ") + error);
        }
        JobResult written = compress_picture(input, write_path, ext, quality);
        if (!written.success) {
            // A reason that names the file names the one the user asked for.
            written.message.replace(QDir::toNativeSeparators(write_path), QDir::toNativeSeparators(output));
            return written;
        }
        return commit_compressed(input, output, write_path, staged, Cut::Whole, tracker);
    }
    return JobResult::failed(QStringLiteral("Unsupported format for compression: ") + ext);
}

}  // namespace

JobResult compress_file(const QString &input_path, int quality, const QString &output_dir, const JobTrackerPtr &tracker,
                        const EngineSettings &settings, const ConversionOptions &options)
{
    try {
        return compress_checked(input_path, quality, output_dir, tracker, settings, options);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Compression Error: unexpected failure"));
    }
}

}  // namespace velmora
