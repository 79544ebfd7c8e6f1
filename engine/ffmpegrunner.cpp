/*
 * Runs FFmpeg as a hidden child process and polls it for a cancel. Its standard error is read line
 * by line, both to report progress and to keep the last lines for an error message. StderrReader
 * holds the state of one run: the clock, the progress parser and that tail. _run_ffmpeg_for_output
 * wraps the run and deletes an output that a failed run created or changed.
 */
#include "engine/ffmpegrunner.h"

#include "engine/childprocess.h"
#include "engine/progressparser.h"
#include "engine/resourcepath.h"
#include "platform/childprocess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <deque>

namespace velmora {

namespace {

// The length of each wait for stderr, and so the longest delay before a cancel is noticed while
// FFmpeg stays quiet.
constexpr int kPollMs = 50;
constexpr int kReapMs = 10000;

const QString kNotFound = QStringLiteral("FFmpeg is not installed or not found in PATH.");
const QString kCancelled = QStringLiteral("Cancelled by user.");

TrackedRun failed(const QString &message)
{
    return {JobResult::failed(message), false};
}

void killAndReap(QProcess &process)
{
    process.kill();
    process.waitForFinished(kReapMs);
}

// Reads the child's stderr line by line until it ends; returns false when a cancel was seen.
class StderrReader final
{
public:
    StderrReader(const JobTrackerPtr &tracker)
        : m_tracker(tracker)
    {
        m_clock.start();
    }

    // A piece that completes the previous one is appended to the last kept line but not parsed.
    // Only new lines reach the parser, timed in seconds since the reader was made. The tail drops
    // its oldest line past kTailLines, and the cancel check runs once per line.
    bool consume(const std::vector<LineSplitter::Piece> &pieces)
    {
        for (const LineSplitter::Piece &piece : pieces) {
            if (piece.completes_previous) {
                if (!m_tail.empty()) {
                    m_tail.back().append(piece.bytes);
                }
                continue;
            }
            m_tail.push_back(piece.bytes);
            if (m_tail.size() > static_cast<std::size_t>(kTailLines)) {
                m_tail.pop_front();
            }
            if (cancelled()) {
                return false;
            }
            const QString line = QString::fromLocal8Bit(piece.bytes);
            const auto update = m_parser.handle_line(line, m_clock.nsecsElapsed() / 1e9);
            if (update && m_tracker && m_tracker->has_progress_cb()) {
                m_tracker->report_progress(update->percent, update->remaining);
            }
        }
        return true;
    }

    bool cancelled() const { return m_tracker && m_tracker->cancelled(); }

    QString tail() const
    {
        QByteArray joined;
        for (const QByteArray &line : m_tail) {
            joined.append(line);
        }
        return QString::fromLocal8Bit(joined);
    }

private:
    JobTrackerPtr m_tracker;
    QElapsedTimer m_clock;
    ProgressParser m_parser;
    std::deque<QByteArray> m_tail;
};

}  // namespace

QString _get_ffmpeg_bin()
{
    // The resource folder and the folder of the program's own code are both the program's
    // folder here; never the working directory.
    const QString shipped = resource_path(platform::executable_file_name(QStringLiteral("ffmpeg")));
    // An empty application folder means no program folder is known, so the bare name is used
    // instead.
    if (!QCoreApplication::applicationDirPath().isEmpty() && QFileInfo(shipped).isFile()) {
        return shipped;
    }
    return QStringLiteral("ffmpeg");
}

TrackedRun _run_ffmpeg_with_tracking(const QStringList &command, const JobTrackerPtr &tracker)
{
    const QString program = _resolve_program(command.value(0));
    if (program.isEmpty()) {
        return failed(kNotFound);
    }
    QProcess process;
    _prepare_child(process, program, command.mid(1), ChildWindow::Hidden);
    // Standard output passes straight through to this process's own; only standard error is read,
    // for progress and the failure message.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setReadChannel(QProcess::StandardError);
    process.start(QIODevice::ReadOnly);
    // -1 waits without limit. If the resolved file is missing, the run counts as not found;
    // otherwise the failure is a start error, the only case that sets the flag.
    if (!process.waitForStarted(-1)) {
        if (!QFileInfo::exists(program)) {
            return failed(kNotFound);
        }
        return {JobResult::failed(process.errorString()), true};
    }

    StderrReader reader(tracker);
    LineSplitter splitter;
    for (;;) {
        if (reader.cancelled()) {
            killAndReap(process);
            return failed(kCancelled);
        }
        // Stderr is drained on every pass, even after a timeout. The loop ends only when nothing
        // was ready and the child has stopped, so output written just before exit is still read.
        const bool ready = process.waitForReadyRead(kPollMs);
        const QByteArray chunk = process.readAllStandardError();
        if (!chunk.isEmpty() && !reader.consume(splitter.feed(chunk))) {
            killAndReap(process);
            return failed(kCancelled);
        }
        if (!ready && process.state() == QProcess::NotRunning) {
            break;
        }
    }
    if (!reader.consume(splitter.finish())) {
        return failed(kCancelled);
    }
    process.waitForFinished(-1);
    if (reader.cancelled()) {
        return failed(kCancelled);
    }
    // Success needs a normal exit with code 0; a crash or a non-zero code reports the kept tail.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        return {JobResult::ok(), false};
    }
    return failed(QStringLiteral("FFmpeg error: ") + reader.tail());
}

namespace {

struct FileState
{
    bool exists = false;
    qint64 size_bytes = 0;
    QDateTime modified;
};

FileState stateOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    return {true, info.size(), info.lastModified()};
}

}  // namespace

TrackedRun _run_ffmpeg_for_output(const QStringList &command, const JobTrackerPtr &tracker,
                                  const QString &output_path)
{
    // The output is snapshotted before the run, so a failure removes only a file this run wrote: a
    // new one, or one whose size or modification time changed. An untouched older output stays.
    const FileState before = stateOf(output_path);
    TrackedRun run = _run_ffmpeg_with_tracking(command, tracker);
    if (!run.result.success) {
        const FileState after = stateOf(output_path);
        const bool written_by_run =
            after.exists
            && (!before.exists || after.size_bytes != before.size_bytes || after.modified != before.modified);
        if (written_by_run) {
            QFile::remove(output_path);
        }
    }
    return run;
}

}  // namespace velmora
