#pragma once

#include <QMetaType>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class OutputClaims;

// A text that the user-interface thread may change while a queued job waits for a worker.
// The row owns the value in its FileItem; a job takes a read handle when it is submitted and
// reads the value current when it starts. Not copyable, so two rows can never end up tied to
// one value by a plain copy. Safe to read and write from any thread.
class SharedText final
{
    struct State
    {
        mutable QMutex mutex;
        QString value;
    };

public:
    // A job's view of the value: copyable, read-only, valid for as long as any copy lives.
    class Reader final
    {
    public:
        QString get() const;

    private:
        friend class SharedText;
        explicit Reader(std::shared_ptr<const State> state);
        std::shared_ptr<const State> _state;
    };

    explicit SharedText(const QString &initial = {});
    SharedText(const SharedText &) = delete;
    SharedText &operator=(const SharedText &) = delete;
    SharedText(SharedText &&) noexcept = default;
    SharedText &operator=(SharedText &&) noexcept = default;
    ~SharedText() = default;

    QString get() const;
    void set(const QString &value);
    Reader reader() const;

private:
    std::shared_ptr<State> _state;
};

// Everything known about one listed file; one per row, held by the row for its whole life.
// The first group is set when the file is added; the optional group stays absent until the
// options dialog is first saved (or the apply-to-all action copies it), and an absent key
// reads as its default.
struct FileItem
{
    QString path;  // exactly as passed in; never changed
    SharedText fmt;  // upper-case target name such as "PNG"; a queued job reads it at start
    QString ico_size = QStringLiteral("Auto");
    QString bg_color = QStringLiteral("#FFFFFF");
    int gif_frame = 0;
    QString bitrate = QStringLiteral("192k");
    QString resolution = QStringLiteral("Original");
    QString audio_bg_mode = QStringLiteral("album");
    QString audio_bg_path;

    std::optional<double> volume;  // 0.00 to 2.00
    std::optional<QString> fps;
    std::optional<QString> audio_stream;  // empty: the file's default track
    std::optional<QString> sub_stream;  // empty: default, "none": no subtitles, or a track number
    std::optional<QString> start_time;
    std::optional<QString> end_time;
};

// The options of one convert or compress job, fixed when the job is submitted. An absent
// optional means the engine (or FFmpeg) keeps its own default; a default-constructed record
// is the same as passing no options at all.
struct ConversionOptions
{
    std::optional<QString> ico_size;
    std::optional<QString> bg_color;
    std::optional<int> gif_frame;
    std::optional<QString> bitrate;
    std::optional<QString> resolution;
    std::optional<QString> audio_bg_mode;
    std::optional<QString> audio_bg_path;

    double volume = 1.0;
    QString fps;
    QString audio_stream;
    QString sub_stream;
    QString start_time;
    QString end_time;
};

// Builds a job's options from its file item; the window and the command-line tool both use it.
ConversionOptions build_options(const FileItem &item);

// Per-job cancel and progress record, shared by the row (which may cancel it) and the engine
// (which polls it). cancel() may be called from any thread and only ever sets the flag; the
// progress callback is set before the job is submitted and is called on the worker thread.
class JobTracker final
{
public:
    using ProgressCallback = std::function<void(int percent, const QString &remaining)>;

    JobTracker();
    explicit JobTracker(ProgressCallback progress_cb);

    void cancel();
    bool cancelled() const;

    bool has_progress_cb() const;
    void report_progress(int percent, const QString &remaining) const;

    // The output register of the job's run (none for a job run on its own) and the owner the
    // job writes for: the claims of one owner are that owner's to take again (a row run a
    // second time). owner 0: the job is its own owner. Set before the job is submitted, read
    // on the worker.
    void set_output_claims(std::shared_ptr<OutputClaims> claims, quint64 owner = 0);
    const std::shared_ptr<OutputClaims> &output_claims() const;

    // Unique among the trackers of this process; never 0.
    quint64 job_id() const { return _job_id; }
    // A fresh number from the sequence job ids come from, for an owner that is not one job
    // (the window's row), so that it can never equal a job that owns itself.
    static quint64 next_id();
    quint64 claim_owner() const { return _claim_owner; }

private:
    std::atomic_bool _cancelled {false};
    ProgressCallback _progress_cb;
    std::shared_ptr<OutputClaims> _output_claims;
    const quint64 _job_id;
    quint64 _claim_owner;
};

using JobTrackerPtr = std::shared_ptr<JobTracker>;

// What every engine entry point returns: on success the output path (a split gives
// "video||audio"), otherwise a readable reason. A job that ended because it or its run was
// cancelled did not succeed, but nothing went wrong either: it is cancelled, not failed.
struct JobResult
{
    bool success = false;
    QString message;
    bool cancelled = false;  // never set together with success
    // A successful compress job's sizes in bytes, its input's and its output's as written;
    // -1 for every other result. kept_original: compressing gained nothing, so the output is
    // a copy of the input (and output_bytes equals input_bytes).
    qint64 input_bytes = -1;
    qint64 output_bytes = -1;
    bool kept_original = false;

    bool sizes_measured() const { return input_bytes >= 0 && output_bytes >= 0; }

    static JobResult ok(const QString &message = {}) { return {true, message, false, -1, -1, false}; }
    static JobResult failed(const QString &message) { return {false, message, false, -1, -1, false}; }
    static JobResult stopped_by_cancel(const QString &message) { return {false, message, true, -1, -1, false}; }
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::JobResult)
