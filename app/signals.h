#pragma once

#include "engine/jobs/jobrecords.h"

#include <QObject>
#include <QString>

namespace velmora {

// One per job: carries its progress and its one result from the worker thread back to the
// window. Created on the user-interface thread, so emissions from a worker arrive there as
// queued calls, in the order the job made them. The row is passed as a plain QObject and
// checked by the receiver: a removed row is never touched.
class Signals final : public QObject
{
    Q_OBJECT

signals:
    void result(QObject *row, const velmora::JobResult &result);
    void progress(QObject *row, int percent, const QString &remaining);
};

}  // namespace velmora
