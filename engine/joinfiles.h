#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"

#include <QString>
#include <QStringList>

namespace velmora {

// Several videos become one, in list order. Without a watermark the success message is the
// output path; with one it is empty. The watermark's font, size and opacity are the settings'.
JobResult join_files(const QStringList &input_paths, const QString &output_path,
                     const JobTrackerPtr &tracker = nullptr, const QString &watermark_text = {},
                     const EngineSettings &settings = {});

}  // namespace velmora
