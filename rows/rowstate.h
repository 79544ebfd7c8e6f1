#pragma once

#include "engine/jobs/sizechange.h"

#include <QString>

namespace velmora {

// Where a row's job stands. Cancelled shows from the user's cancel on; the job's own result
// then settles it: a cancelled job's keeps it Cancelled for good, a job that ended anyway turns
// it Done or Failed. A job cancelled with its run (Cancel All) goes from Running to Cancelled
// with its result. Unsupported marks a file the current mode cannot take: it shows as a
// failure and cannot be run.
enum class RowStatus { Waiting, Running, Done, Failed, Cancelled, Unsupported };

// What a row shows about its job, kept apart from any widget so a row without widgets answers
// from it and widgets made later render it. Every change goes through a transition below;
// the fields that no transition touches keep what an earlier one left (the bar's last value
// after a run, the remaining time after a cancel, a failure's message until a success).
struct RowState
{
    RowStatus status = RowStatus::Waiting;
    int progress = 0;  // percent, 0 to 100
    QString remaining;  // the job's estimate as FFmpeg's clock text; empty: none shown
    QString log;  // the latest failure's message
    QString last_output;  // the latest output, "a||b" for a split's two parts
    bool failure_shown = false;  // the latest finished job failed: its message is on the label
    bool pending = false;  // a job was started for the row and its result has not arrived
    SizeChange sizes;  // the latest success's, measured when it compressed the file

    bool job_pending() const { return pending; }
    bool status_shown() const { return status != RowStatus::Waiting; }
    bool progress_shown() const { return status == RowStatus::Running; }
    bool action_enabled() const;
    bool open_shown() const { return status == RowStatus::Done; }
    bool cancellable() const { return status == RowStatus::Running; }

    void start();
    void report(int percent, const QString &remaining_text);
    // A successful job's output, empty when the row has none of its own (the join's other
    // rows): the earlier output stays then. change: what a compression did to the file's size,
    // unmeasured for any other job.
    void succeed(const QString &output, const SizeChange &change = {});
    void fail(const QString &message);
    // The job's result says it was cancelled: the row ends Cancelled, which is no failure.
    void end_cancelled(const QString &message);
    // Only a running job can be cancelled; returns whether this one was. Its result still comes.
    bool cancel();
    void mark_unsupported();
    // Back to Waiting, except while a job is pending: its result would come to a row that no
    // longer expects it.
    void reset();
};

// The catalogue key of the status text, empty for a waiting row.
QString status_key(RowStatus status);

}  // namespace velmora
