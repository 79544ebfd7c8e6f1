/*
 * Runs one FFmpeg command as a child process and turns its end into a TrackedRun. While it runs,
 * its stderr goes through a LineSplitter into a StderrReader, which keeps the last lines and feeds
 * each line to a ProgressParser for the tracker's callback. The polling loop checks for a cancel,
 * waits briefly for output, takes it, and stops once the child has exited. After that, the
 * splitter's unended rest is read too. run_ffmpeg_for_output puts StagedOutputs around a run: it
 * stages a path before the run and commits it only after a success.
 */
#include "engine/av/ffmpegrunner.h"

#include "engine/av/progressparser.h"
#include "engine/jobs/stagedoutputs.h"
#include "engine/resourcepath.h"
#include "platform/childprocess.h"
#include "platform/programlookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <deque>

namespace velmora {

namespace {

constexpr int POLL_MS = 50;
// After a kill, the wait for the child to exit is capped at 10 seconds, so a cancel never blocks
// for long.
constexpr int REAP_MS = 10000;

const QString NOT_FOUND = QStringLiteral("FFmpeg is not installed or not found in PATH.");
const QString CANCELLED = QStringLiteral("Cancelled by user.");

// A plain failure has start_error false; the NOT_FOUND case also takes this path.
TrackedRun failed(const QString &message)
{
    return {JobResult::failed(message), false};
}

TrackedRun cancelled()
{
    return {JobResult::stopped_by_cancel(CANCELLED), false};
}

// Kills the child, then waits up to REAP_MS so it has ended before the run returns.
void kill_and_reap(platform::ChildProcess &process)
{
    process.kill();
    process.wait_for_finished(REAP_MS);
}

// Reads the child's stderr line by line until it ends; returns false when a cancel was seen.
class StderrReader final
{
public:
    StderrReader(const JobTrackerPtr &tracker, const TrimSpan &trim)
        : _tracker(tracker)
        , _parser(trim)
    {
        _clock.start();
    }

    bool consume(const std::vector<LineSplitter::Piece> &pieces)
    {
        for (const LineSplitter::Piece &piece : pieces) {
            // A completing piece is the "\n" of a "\r\n" whose "\r" ended the last chunk. It is
            // glued onto the stored line instead of being stored or parsed as a line of its own,
            // so the tail keeps the ending whole.
            if (piece.completes_previous) {
                if (!_tail.empty()) {
                    _tail.back().append(piece.bytes);
                }
                continue;
            }
            _tail.push_back(piece.bytes);
            // The tail holds at most TAIL_LINES (100) lines; storing the 101st drops the oldest.
            if (_tail.size() > static_cast<std::size_t>(TAIL_LINES)) {
                _tail.pop_front();
            }
            // The cancel is checked once per line, after the line is already in the tail and
            // before it is parsed.
            if (cancelled()) {
                return false;
            }
            const QString line = QString::fromUtf8(piece.bytes);
            // Elapsed time is counted from the reader's construction, which happens right after
            // the child starts, converted from nanoseconds to seconds.
            const auto update = _parser.handle_line(line, _clock.nsecsElapsed() / 1e9);
            if (update && _tracker && _tracker->has_progress_cb()) {
                _tracker->report_progress(update->percent, update->remaining);
            }
        }
        return true;
    }

    bool cancelled() const { return _tracker && _tracker->cancelled(); }

    // Each stored line keeps its own ending, so plain joining rebuilds the original text.
    QString tail() const
    {
        QByteArray joined;
        for (const QByteArray &line : _tail) {
            joined.append(line);
        }
        // FFmpeg writes UTF-8 on every system, whatever the locale or ANSI code page.
        return QString::fromUtf8(joined);
    }

private:
    JobTrackerPtr _tracker;
    QElapsedTimer _clock;
    ProgressParser _parser;
    std::deque<QByteArray> _tail;
};

}  // namespace

QString get_ffmpeg_bin()
{
    // The resource folder and the folder of the program's own code are both the program's
    // folder here; never the working directory.
    const QString shipped = resource_path(platform::executable_file_name(QStringLiteral("ffmpeg")));
    // The shipped path is used only when the application folder is known and a file of the
    // platform's executable name exists there; otherwise the bare name is returned for a later
    // lookup.
    if (!QCoreApplication::applicationDirPath().isEmpty() && QFileInfo(shipped).isFile()) {
        return shipped;
    }
    return QStringLiteral("ffmpeg");
}

TrackedRun run_ffmpeg_with_tracking(const QStringList &command, const JobTrackerPtr &tracker, const TrimSpan &trim)
{
    const QString program = platform::find_program(command.value(0));
    if (program.isEmpty()) {
        return failed(NOT_FOUND);
    }
    // FFmpeg writes its output to a file; its standard output carries nothing of ours.
    platform::ChildProcess process;
    process.set_hidden_window(true);
    process.set_standard_output(platform::ChildProcess::Stream::Inherit);
    if (!process.start(program, command.mid(1))) {
        // If start fails and the resolved file no longer exists, it is reported as not found. Any
        // other start failure carries the process's error text and sets start_error.
        if (!QFileInfo::exists(program)) {
            return failed(NOT_FOUND);
        }
        return {JobResult::failed(process.error_string()), true};
    }

    StderrReader reader(tracker, trim);
    LineSplitter splitter;
    for (;;) {
        // Checking before each wait means a cancel is noticed within about POLL_MS even while the
        // child writes nothing.
        if (reader.cancelled()) {
            kill_and_reap(process);
            return cancelled();
        }
        process.wait_for_output(POLL_MS);
        const QByteArray chunk = process.take_standard_error();
        if (!chunk.isEmpty() && !reader.consume(splitter.feed(chunk))) {
            kill_and_reap(process);
            return cancelled();
        }
        // The child's state is checked only after this round's chunk is taken, so output written
        // just before it exited is still read.
        if (!process.running()) {
            break;
        }
    }
    // The child has already ended here, so a cancel seen in the last line needs no kill.
    if (!reader.consume(splitter.finish())) {
        return cancelled();
    }
    // A cancel that arrives after the child ended still outranks both success and failure.
    if (reader.cancelled()) {
        return cancelled();
    }
    // A crash counts as a failure whatever the exit code says.
    if (!process.crashed() && process.exit_code() == 0) {
        return {JobResult::ok(), false};
    }
    return failed(QStringLiteral("FFmpeg error: ") + reader.tail());
}

TrackedRun run_ffmpeg_for_output(const CommandWriting &command, const JobTrackerPtr &tracker,
                                 const QString &output_path, const TrimSpan &trim)
{
    StagedOutputs staged;
    QString error;
    const QString write_path = staged.stage(output_path, &error);
    // An empty staged path means the temporary file could not be set up, with the reason in error.
    // FFmpeg is then never started.
    if (write_path.isEmpty()) {
        return {JobResult::failed(error), true};
    }
    const TrackedRun run = run_ffmpeg_with_tracking(command(write_path), tracker, trim);
    // Commit happens only after a success. A failed commit turns that success into a start_error
    // failure, and a failed or cancelled run is returned without committing.
    if (run.result.success && !staged.commit(&error)) {
        return {JobResult::failed(error), true};
    }
    return run;
}

}  // namespace velmora
