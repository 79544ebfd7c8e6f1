#pragma once

#include "engine/enginesettings.h"
#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mode.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// One job as both front ends hand it to the engine: what to run, on which inputs, into which
// output, with which options and settings. Made on the thread that submits the job and fixed
// there, apart from a convert job's target, which it reads from its file's item when it starts
// (a change while it waits counts). While the job runs the engine reads nothing else: the
// settings were taken from the store when the plan was made.
struct JobPlan
{
    Mode mode = Mode::Convert;
    QStringList inputs;  // one file; a join's videos in their order
    std::optional<SharedText::Reader> target;  // convert: the target format
    ConversionOptions options;  // convert, compress
    QString output_dir;  // empty: beside the input; relative: inside the input's folder
    QString output;  // join: the file it writes
    int quality = 80;  // compress
    QString split_video_format = QStringLiteral("mp4");  // split
    QString split_audio_format = QStringLiteral("mp3");  // split
    QString watermark;  // join; empty: none
    EngineSettings settings;

    JobTrackerPtr tracker;  // null: no progress, no cancel, no run's output register
    std::shared_ptr<const std::atomic_bool> cancelled_all;  // the run's cancel-all flag, if any
};

// What a front end chose for one file beyond its item: the compress and split controls.
struct FileChoices
{
    int quality = 80;
    QString split_video_format = QStringLiteral("mp4");
    QString split_audio_format = QStringLiteral("mp3");
};

// The plan of a convert, compress or split job for one listed file; any other mode plans a
// conversion, as a join is no job of one file. A convert job keeps a read handle on the
// item's target.
JobPlan plan_file_job(Mode mode, const FileItem &item, const FileChoices &choices, const QString &output_dir,
                      const EngineSettings &settings);

// Whether a join takes the file: videos only, by extension. A join's inputs: the videos, in
// order, and the files it refuses, each failing with not_a_video_text().
bool is_join_input(const QString &path);
struct JoinInputs
{
    QStringList videos;
    QStringList refused;
};
JoinInputs sort_join_inputs(const QStringList &paths);
QString not_a_video_text();

// Whether a split takes the file: by the join's rule, videos only, by extension. A split of
// any other file fails with not_a_video_text() before it writes anything.
bool is_split_input(const QString &path);

// The plan of a join of videos (at least one) into output.
JobPlan plan_join_job(const QStringList &videos, const QString &output, const QString &watermark,
                      const EngineSettings &settings);

// A join's output when none is given: "joined_" + HHMMSS of the local time + "." + extension,
// in the first input's output folder (output_folder_for: a relative folder is inside the
// first input's folder; without one, that folder itself).
QString join_output_path(const QString &output_dir, const QString &first_input, const QString &extension);

// Makes a run's typed absolute output folder before its first job: empty when it is there
// now, when none is typed, or when the typed one is relative (every job makes its own inside
// its input's folder), otherwise the system's reason.
QString make_run_output_folder(const QString &output_dir);

// The engine's four entry points as a plan is dispatched to them; tests put stand-ins here.
struct EntryPoints
{
    std::function<JobResult(const QString &input, const QString &target, const ConversionOptions &options,
                            const QString &output_dir, const JobTrackerPtr &tracker, const EngineSettings &settings)>
        convert;
    std::function<JobResult(const QString &input, int quality, const QString &output_dir, const JobTrackerPtr &tracker,
                            const EngineSettings &settings, const ConversionOptions &options)>
        compress;
    std::function<JobResult(const QString &input, const QString &output_dir, const QString &video_format,
                            const JobTrackerPtr &tracker, const EngineSettings &settings, const QString &audio_format)>
        split;
    std::function<JobResult(const QStringList &inputs, const QString &output, const JobTrackerPtr &tracker,
                            const QString &watermark, const EngineSettings &settings)>
        join;

    // convert_file, compress_file, split_video and join_files.
    static EntryPoints engine();
};

// Runs the plan on the calling thread and gives its one result; never throws. "Cancelled",
// without calling the engine, when the run or the job was cancelled before it started; a
// result that is no success once the run or the job was cancelled is a cancelled one, in the
// engine's words; a failure escaping the engine becomes a failed result that says so. A join's success names
// its output (the engine names none for a watermarked join). The job's output claims are
// settled with the result (kept on success, given back otherwise) before it is returned.
JobResult run_job_plan(const JobPlan &plan, const EntryPoints &entry_points = EntryPoints::engine());

}  // namespace velmora
