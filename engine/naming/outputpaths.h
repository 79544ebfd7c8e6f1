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
SplitPath split_ext(const QString &path);

// Absolute, with "." and ".." folded and separators made uniform; links are not resolved.
QString absolute_normalised(const QString &path);

// True when both texts name the same file: equal once absolute and normalised, or two
// existing spellings of one file (another case, a link). Guards every "output is not the
// input" rule, since FFmpeg would otherwise read a file it is truncating.
bool is_same_file(const QString &first, const QString &second);

// The folder a job writes into, absolute and normalised, whether or not it exists yet: the
// input's own folder when none is given, an absolute folder as it is, and a relative one
// ("out", "./x", "../x") inside the input's folder, so that each input of a run gets its own.
// A typed folder is never traded for the input's: a job whose folder cannot be made fails
// when it claims its outputs. Never created here.
QString output_folder_for(const QString &absolute_input, const QString &output_dir);

// Makes an output folder with its missing parents, one level at a time (an existing folder is
// fine), so that a deep folder on Windows is not stopped by the old path-length limit. Empty
// on success, otherwise the system's reason. Both front ends make the user's folder with it
// before a run, and every job through claim_outputs before it writes.
QString make_output_folder(const QString &folder);

// The output path of convert_file: folder, the rename pattern filled in (name + "_new" when
// it cannot be), "." and the target (lower case, no dot). Runs ffprobe only when the pattern
// uses {res} or {length}.
QString conversion_output_path(const QString &absolute_input, const QString &output_dir, const QString &target,
                               const QString &rename_pattern);

// The output path of compress_file, in the output folder (output_folder_for, made here) or
// beside the input. Empty with *error set when the folder cannot be made or the only free
// name is still the input itself.
QString compression_output_path(const QString &absolute_input, const QString &output_dir, QString *error);

struct SplitOutputs
{
    QString video;
    QString audio;
};
// audio_format: "wav" gives <name>_audio.wav, anything else <name>_audio.mp3.
SplitOutputs split_output_paths(const QString &absolute_input, const QString &output_dir, const QString &video_format,
                                const QString &audio_format = QStringLiteral("mp3"));

// The split's audio format as the engine uses it: "wav", or "mp3" for anything else.
QString split_audio_format(const QString &audio_format);

// Why Windows cannot take the file name of an output path, as the job's failure message
// ("Cannot use the output name "con.mp4": Windows reserves the name "con" for a device"), or
// empty when it can. A rename pattern may produce such a name; on Windows claim_outputs
// refuses it, where FFmpeg would write to a device, into a hidden stream or under a name
// Explorer cannot delete.
QString windows_output_name_problem(const QString &output_path);

// Called by every job right before it writes anything: makes the folders its outputs go in,
// then claims the outputs in its run's register (the tracker's output claims). Empty when the
// job may write them (always, for a job with no run); otherwise the job's failure message:
// Windows cannot hold an output's name, the folder cannot be made, an output is a file listed
// for the run, or another job of the run writes it.
QString claim_outputs(const JobTrackerPtr &tracker, const QStringList &outputs);

// Whoever produces a job's one result calls this with it: a failed or cancelled job gives
// back the outputs it claimed, a successful one keeps them for the rest of the run.
void settle_output_claims(const JobTrackerPtr &tracker, bool success);

}  // namespace velmora
