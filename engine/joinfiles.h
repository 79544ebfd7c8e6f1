#pragma once

#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

namespace velmora {

// Several videos become one, in list order. Without a watermark the success message is the
// output path; with one it is empty.
JobResult join_files(const QStringList &input_paths, const QString &output_path,
                     const JobTrackerPtr &tracker = nullptr, const QString &watermark_text = {});

}  // namespace velmora
