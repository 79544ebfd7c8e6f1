#include "rows/rowstate.h"

#include <QtGlobal>

namespace velmora {

bool RowState::action_enabled() const
{
    return status != RowStatus::Running && status != RowStatus::Unsupported;
}

void RowState::start()
{
    status = RowStatus::Running;
    progress = 0;
    pending = true;
}

void RowState::report(int percent, const QString &remaining_text)
{
    progress = qBound(0, percent, 100);
    remaining = remaining_text;
}

void RowState::succeed(const QString &output, const SizeChange &change)
{
    status = RowStatus::Done;
    pending = false;
    remaining.clear();
    if (!output.isEmpty()) {
        last_output = output;
    }
    failure_shown = false;
    sizes = change;
}

void RowState::fail(const QString &message)
{
    status = RowStatus::Failed;
    pending = false;
    remaining.clear();
    // The message takes the output's place: a later success without an output of its own
    // (the join's other rows) then reveals nothing rather than an output older than this.
    last_output = message;
    log = message;
    failure_shown = true;
}

void RowState::end_cancelled(const QString &message)
{
    status = RowStatus::Cancelled;
    pending = false;
    remaining.clear();
    // Kept like a failure's, so the exported log says what became of the row; but the label
    // shows no failure.
    last_output = message;
    log = message;
    failure_shown = false;
}

bool RowState::cancel()
{
    if (status != RowStatus::Running) {
        return false;
    }
    status = RowStatus::Cancelled;
    return true;
}

void RowState::mark_unsupported()
{
    status = RowStatus::Unsupported;
}

void RowState::reset()
{
    if (job_pending()) {
        return;
    }
    status = RowStatus::Waiting;
    progress = 0;
}

QString status_key(RowStatus status)
{
    switch (status) {
    case RowStatus::Waiting:
        return {};
    case RowStatus::Running:
        return QStringLiteral("converting");
    case RowStatus::Done:
        return QStringLiteral("done");
    case RowStatus::Failed:
    case RowStatus::Unsupported:
        return QStringLiteral("failed");
    case RowStatus::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

}  // namespace velmora
