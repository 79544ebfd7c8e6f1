#include "engine/compressfile.h"

#include "engine/av/ffmpegrunner.h"
#include "engine/jobs/mediakinds.h"
#include "engine/naming/outputpaths.h"
#include "engine/picture/picturecompress.h"
#include "engine/av/wholefilecommands.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace velmora {

namespace {

JobResult compressChecked(const QString &input_path, int quality, const QString &output_dir,
                          const JobTrackerPtr &tracker, bool overwrite, const ConversionOptions &options)
{
    const QString input = _absolute_normalised(input_path);
    const QString ext = _split_ext(input).ext.toLower();
    QString error;
    const QString output = _compression_output_path(input, output_dir, &error);
    if (output.isEmpty()) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + error);
    }
    // Before an existing output is deleted: it may be another job's of this batch.
    const QString clash = _claim_outputs(tracker, {output});
    if (!clash.isEmpty()) {
        return JobResult::failed(clash);
    }
    const bool by_ffmpeg = VIDEO_EXTS.contains(ext) || AUDIO_EXTS.contains(ext);
    const bool picture = IMAGE_EXTS.contains(ext);  // SVG included: the picture path refuses it
    if (QFileInfo::exists(output)) {
        if (!overwrite) {
            return JobResult::failed(QStringLiteral("File already exists. Skipping..."));
        }
        // An input that will be refused must not cost the user an existing file.
        if ((by_ffmpeg || (picture && ext != QLatin1String(".svg"))) && !_is_same_file(output, input)) {
            QFile::remove(output);
        }
    }
    if (by_ffmpeg) {
        const CompressKind kind = VIDEO_EXTS.contains(ext) ? CompressKind::Video : CompressKind::Audio;
        const TrackedRun run = _run_ffmpeg_for_output(
            _compress_command(_get_ffmpeg_bin(), input, output, kind, quality, options), tracker, output);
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
                        const JobTrackerPtr &tracker, bool overwrite, const ConversionOptions &options)
{
    try {
        return compressChecked(input_path, quality, output_dir, tracker, overwrite, options);
    } catch (const std::exception &error) {
        return JobResult::failed(QStringLiteral("Compression Error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return JobResult::failed(QStringLiteral("Compression Error: unexpected failure"));
    }
}

}  // namespace velmora
