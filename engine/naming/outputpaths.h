#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"

#include <QString>

namespace velmora {

// A path split before its last extension the way the naming rules count extensions: a dot
// that only has dots before it in the file name ("..x", ".bashrc") starts no extension.
struct SplitPath
{
    QString root;
    QString ext;  // with its dot, case kept; empty when there is none
};
SplitPath _split_ext(const QString &path);

// Absolute, with "." and ".." folded and separators made uniform; links are not resolved.
QString _absolute_normalised(const QString &path);

// True when both texts name the same file: equal once absolute and normalised, or two
// existing spellings of one file (another case, a link). Guards every "output is not the
// input" rule, since FFmpeg would otherwise read a file it is truncating.
bool _is_same_file(const QString &first, const QString &second);

// The folder a conversion or split writes into: the given folder when it exists as one,
// otherwise the input's own folder. Never created here.
QString _output_folder_for(const QString &absolute_input, const QString &output_dir);

// The output path of convert_file: folder, the rename pattern filled in (name + "_new" when
// it cannot be), "." and the target (lower case, no dot). Runs ffprobe only when the pattern
// uses {res} or {length}.
QString _conversion_output_path(const QString &absolute_input, const QString &output_dir,
                                const QString &target, const QString &rename_pattern);

// The output path of compress_file; creates the given output folder. Empty with *error set
// when the folder cannot be created or the only free name is still the input itself.
QString _compression_output_path(const QString &absolute_input, const QString &output_dir, QString *error);

struct SplitOutputs
{
    QString video;
    QString audio;
};
// audio_format: "wav" gives <name>_audio.wav, anything else <name>_audio.mp3.
SplitOutputs _split_output_paths(const QString &absolute_input, const QString &output_dir,
                                 const QString &video_format, const QString &audio_format = QStringLiteral("mp3"));

// The split's audio format as the engine uses it: "wav", or "mp3" for anything else.
QString _split_audio_format(const QString &audio_format);

// Claims a job's named outputs in its batch's register (the tracker's output claims), right
// before anything is written. Empty when they are the job's (or the job has no batch);
// otherwise the failure message naming the path another job of the batch writes.
QString _claim_outputs(const JobTrackerPtr &tracker, const QStringList &outputs);

}  // namespace velmora
