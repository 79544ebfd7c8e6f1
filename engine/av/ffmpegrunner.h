#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The FFmpeg to run: the full path of an FFmpeg shipped in the program's own folder, or the
// plain name "ffmpeg", which is looked up on the search path when started. Evaluated anew
// at every call; only existence is tested.
QString _get_ffmpeg_bin();

// The outcome of a tracked run. start_error is set when the child could not be started for
// a reason other than a missing executable; result.message is then the error's own text,
// which each entry point reports in its own words.
struct TrackedRun
{
    JobResult result;
    bool start_error = false;
};

inline constexpr int TAIL_LINES = 100;

// Runs one FFmpeg command (executable first, then its arguments) to its end on the calling
// thread, reading its diagnostic output while it runs for progress, which goes to the
// tracker's callback. The cancel flag is polled at every line and, while the child is
// silent, every few tens of milliseconds; a cancel kills the child. On success the message
// is empty; failures are "Cancelled by user.", "FFmpeg is not installed or not found in
// PATH." or "FFmpeg error: " and the last 100 diagnostic lines.
TrackedRun _run_ffmpeg_with_tracking(const QStringList &command, const JobTrackerPtr &tracker);

// A tracked run that writes output_path: when it fails or is cancelled, the file it was
// writing is removed, so no truncated file is left under the final name. A file that was
// there before and that the run did not touch stays.
TrackedRun _run_ffmpeg_for_output(const QStringList &command, const JobTrackerPtr &tracker,
                                  const QString &output_path);

}  // namespace velmora
