#pragma once

#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mode.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace velmora {

class Signals;

// Everything one job needs, fixed when it is submitted, apart from the target format,
// which the job reads from its row's item when it starts (a change while it waits counts).
struct JobPlan
{
    Mode kind = Mode::Convert;
    QObject *row = nullptr;  // an identity for the carrier's signals; never touched by the job
    Signals *carrier = nullptr;
    JobTrackerPtr tracker;
    std::shared_ptr<const std::atomic_bool> cancelled_all;

    QString path;
    std::optional<SharedText::Reader> fmt;  // convert
    ConversionOptions options;
    QString output_dir;  // empty: beside the input
    bool overwrite = true;

    int quality = 80;                                   // compress
    QString split_video_format = QStringLiteral("mp4");  // split
    QString split_audio_format = QStringLiteral("mp3");  // split
    QStringList join_paths;                             // join
    QString join_output;                                // join
    QString watermark;                                  // join; empty: none
};

// Calls the engine for the plan and gives its one result: "Cancelled" without calling it
// when the run or the job was cancelled before it started; a failure escaping the engine
// becomes a failed result that says so. The job's output claims are settled with that result
// (kept on success, given back otherwise) before it is returned.
JobResult run_job(const JobPlan &plan);

// The job function handed to the pool: run_job, then exactly one result emission.
std::function<void()> make_job(JobPlan plan);

// The join's output file: "joined_" + HHMMSS of the local time + "." + extension, in the
// output folder or, without one, in the first input's folder.
QString join_output_path(const QString &output_dir, const QString &first_input, const QString &extension);

}  // namespace velmora
