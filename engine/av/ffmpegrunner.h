#pragma once

#include "engine/av/progressparser.h"
#include "engine/engine.h"  // get_ffmpeg_bin
#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

// The outcome of a tracked run. start_error is set when the run failed for a reason of its
// own rather than FFmpeg's: the child could not be started (other than for a missing
// executable), or its output could not be created or moved into place; result.message is
// then the error's own text, which each entry point reports in its own words.
struct TrackedRun
{
    JobResult result;
    bool start_error = false;
};

inline constexpr int TAIL_LINES = 100;

// Runs one FFmpeg command (executable first, then its arguments) to its end on the calling
// thread, reading its diagnostic output while it runs for progress, which goes to the
// tracker's callback and is measured against the trimmed length when trim is set. The cancel
// flag is polled at every line and, while the child is silent, every few tens of
// milliseconds; a cancel kills the child and ends the run cancelled, "Cancelled by user.". On
// success the message is empty; failures are "FFmpeg is not installed or not found in PATH."
// or "FFmpeg error: " and the last 100 diagnostic lines (failure_cause finds the one that
// says why).
TrackedRun run_ffmpeg_with_tracking(const QStringList &command, const JobTrackerPtr &tracker,
                                    const TrimSpan &trim = {});

// The command line of a run that writes one file, given the path it is to write.
using CommandWriting = std::function<QStringList(const QString &write_path)>;

// A tracked run that writes output_path. FFmpeg writes a temporary file beside it (see
// StagedOutputs), which is moved into place only after a successful run; a failure or a
// cancel removes that temporary file alone, so whatever was at output_path stays as it was.
TrackedRun run_ffmpeg_for_output(const CommandWriting &command, const JobTrackerPtr &tracker,
                                 const QString &output_path, const TrimSpan &trim = {});

}  // namespace velmora
