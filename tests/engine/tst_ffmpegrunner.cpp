/*
 * Drives the FFmpeg runner against a fake ffmpeg and checks the pieces it relies on: the line
 * splitter that cuts stderr at \n, \r and \r\n, the progress parser that turns Duration and time=
 * lines into a percentage and a remaining time, and the remaining-time formatter. The runner tests
 * set rules on the fake, run a command with or without a RecordingTracker, and check the result's
 * message, success and cancelled flags against the reports received and the calls the fake
 * recorded. The fake is made once and reset before each test, so rules and recorded calls never
 * carry over. Further tests cover cancelling, executable lookup on PATH, temporary output names
 * and replacing an output only after success.
 */
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/av/ffmpegrunner.h"
#include "engine/av/progressparser.h"
#include "engine/jobs/stagedoutputs.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using namespace velmora;

namespace {

// One progress report as the tracker's callback received it: the percentage and the remaining-time
// text.
struct Report
{
    int percent;
    QString remaining;
};

// A tracker that records its progress reports; optionally cancels itself at a given report.
struct RecordingTracker
{
    // Shared so that copies of a RecordingTracker, such as those in the list of concurrent runs,
    // and the callback itself all see one list and one mutex.
    std::shared_ptr<QList<Report>> reports = std::make_shared<QList<Report>>();
    std::shared_ptr<QMutex> mutex = std::make_shared<QMutex>();
    JobTrackerPtr tracker;

    // The default of -1 never matches, since the list holds at least one report by the time it is
    // compared.
    explicit RecordingTracker(int cancel_at_report = -1)
    {
        auto reports_ref = reports;
        auto mutex_ref = mutex;
        // The callback must reach its own tracker to cancel it, but the tracker does not exist yet
        // while its callback is built; a weak pointer filled in afterwards avoids a tracker
        // holding a strong reference to itself, which would never be freed.
        auto self = std::make_shared<std::weak_ptr<JobTracker>>();
        tracker = std::make_shared<JobTracker>(
            [reports_ref, mutex_ref, self, cancel_at_report](int percent, const QString &left) {
                QMutexLocker lock(mutex_ref.get());
                reports_ref->append({percent, left});
                // Cancels during the n-th report: with 3, the third report is recorded and the
                // tracker is then cancelled.
                if (reports_ref->size() == cancel_at_report) {
                    if (auto tracker = self->lock()) {
                        tracker->cancel();
                    }
                }
            });
        *self = tracker;
    }
};

// The parser takes the total from this line; without it there is no percentage, as the "no
// duration" row shows.
QString durationLine(const QString &duration)
{
    return QStringLiteral("  Duration: ") + duration + QStringLiteral(", start: 0.000000, bitrate: 100 kb/s\n");
}

// The same list is compared with what the fake recorded, so a run must pass its arguments through
// unchanged.
QStringList ffmpeg()
{
    return {QStringLiteral("ffmpeg"), QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("in.mp4"),
            QStringLiteral("out.mp4")};
}

}  // namespace

class TestFfmpegRunner final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void splitsLines_data();
    void splitsLines();
    void progressFromStatusLines_data();
    void progressFromStatusLines();
    void progressOfTrimmedRun_data();
    void progressOfTrimmedRun();
    void formatsRemainingTime_data();
    void formatsRemainingTime();

    void reportsProgressWhileRunning();
    void failureCarriesLastHundredLines();
    void failureTextIsUtf8();
    void cancelDuringOutputKillsChild();
    void cancelWhileChildIsSilent();
    void cancelAfterLastLineStillCancels();
    void missingExecutable_data();
    void missingExecutable();
    void relativePathEntriesAreIgnored();
    void temporaryNames_data();
    void temporaryNames();
    void outputReplacedOnlyAfterSuccess_data();
    void outputReplacedOnlyAfterSuccess();
    void concurrentRunsKeepTheirOwnProgress();

private:
    std::unique_ptr<testing::FakeFfmpeg> _fake;
};

void TestFfmpegRunner::initTestCase()
{
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestFfmpegRunner::init()
{
    _fake->reset();
}

void TestFfmpegRunner::splitsLines_data()
{
    // Chunks are fed in order; lines are the completed lines with their endings kept; joined is
    // every byte delivered.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("joined");

    QTest::newRow("three endings") << QList<QByteArray> {"a\nb\rc\r\nd"}
                                   << QList<QByteArray> {"a\n", "b\r", "c\r\n", "d"} << QByteArray("a\nb\rc\r\nd");
    QTest::newRow("line across chunks") << QList<QByteArray> {"fra", "me=1\r", "frame=2\r"}
                                        << QList<QByteArray> {"frame=1\r", "frame=2\r"}
                                        << QByteArray("frame=1\rframe=2\r");
    // A \r at a chunk's end may be the first half of \r\n: the line is reported at once and the \n
    // arrives later as a piece that completes it.
    QTest::newRow("crlf across chunks") << QList<QByteArray> {"x\r", "\ny\n"} << QList<QByteArray> {"x\r\n", "y\n"}
                                        << QByteArray("x\r\ny\n");
    QTest::newRow("empty lines") << QList<QByteArray> {"\n\n"} << QList<QByteArray> {"\n", "\n"} << QByteArray("\n\n");
}

void TestFfmpegRunner::splitsLines()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, joined);
    LineSplitter splitter;
    QList<QByteArray> seen;
    QByteArray all;
    // A piece marked completes_previous is appended to the last line instead of starting a new
    // one, and all gathers every byte, so a lost or doubled byte shows up.
    const auto take = [&](const std::vector<LineSplitter::Piece> &pieces) {
        for (const auto &piece : pieces) {
            if (piece.completes_previous) {
                seen.last().append(piece.bytes);
            } else {
                seen << piece.bytes;
            }
            all += piece.bytes;
        }
    };
    for (const QByteArray &chunk : chunks) {
        take(splitter.feed(chunk));
    }
    // finish() delivers what is left without an ending, such as the "d" of the first row.
    take(splitter.finish());
    QCOMPARE(seen, lines);
    QCOMPARE(all, joined);
}

void TestFfmpegRunner::progressFromStatusLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<int>("percent");  // -1: no report for the last line
    QTest::addColumn<QString>("remaining");

    const QString status = QStringLiteral("frame=  10 fps=0.0 q=28.0 size=0kB time=%1 bitrate=N/A speed=1x\r");
    // 120.5 s in total, 60.25 s written after 30 s: 50 percent, and 30 × (120.5 − 60.25) / 60.25 =
    // 30 s left, shown as 00:30.
    QTest::newRow("worked example") << QStringList {durationLine(QStringLiteral("00:02:00.50")),
                                                    status.arg(QStringLiteral("00:01:00.25"))}
                                    << 30.0 << 50 << QStringLiteral("00:30");
    // 12 s written of 10 s is held at 100 percent, with no estimate.
    QTest::newRow("beyond the duration") << QStringList {durationLine(QStringLiteral("00:00:10.00")),
                                                         status.arg(QStringLiteral("00:00:12.00"))}
                                         << 10.0 << 100 << QString();
    // 5.99 of 100 s gives 5 percent, cut down rather than rounded, and no estimate yet; at 6
    // percent the estimate appears: 6 × 94 / 6 = 94 s, shown as 01:34.
    QTest::newRow("5 percent, no estimate")
        << QStringList {durationLine(QStringLiteral("00:01:40.00")), status.arg(QStringLiteral("00:00:05.99"))} << 10.0
        << 5 << QString();
    QTest::newRow("6 percent, estimate") << QStringList {durationLine(QStringLiteral("00:01:40.00")),
                                                         status.arg(QStringLiteral("00:00:06.00"))}
                                         << 6.0 << 6 << QStringLiteral("01:34");
    // 3600 of 36000 s is 10 percent; 413.9 × 9 = 3725.1 s left, shown as 01:02:05.
    QTest::newRow("hours") << QStringList {durationLine(QStringLiteral("10:00:00.00")),
                                           status.arg(QStringLiteral("01:00:00.00"))}
                           << 413.9 << 10 << QStringLiteral("01:02:05");
    QTest::newRow("no duration") << QStringList {QStringLiteral("  Duration: N/A, bitrate: N/A\n"),
                                                 status.arg(QStringLiteral("00:00:01.00"))}
                                 << 1.0 << -1 << QString();
    // A second Duration line replaces the first: 10 of 20 s is 50 percent, with 1 s left.
    QTest::newRow("last duration wins") << QStringList {durationLine(QStringLiteral("00:00:10.00")),
                                                        durationLine(QStringLiteral("00:00:20.00")),
                                                        status.arg(QStringLiteral("00:00:10.00"))}
                                        << 1.0 << 50 << QStringLiteral("00:01");
    QTest::newRow("negative time") << QStringList {durationLine(QStringLiteral("00:00:10.00")),
                                                   status.arg(QStringLiteral("-00:00:00.05"))}
                                   << 1.0 << -1 << QString();
}

void TestFfmpegRunner::progressFromStatusLines()
{
    QFETCH(QStringList, lines);
    QFETCH(double, elapsed);
    QFETCH(int, percent);
    QFETCH(QString, remaining);
    ProgressParser parser;
    std::optional<ProgressUpdate> last;
    // Only the update for the last line is checked; earlier results are overwritten.
    for (const QString &line : lines) {
        last = parser.handle_line(line, elapsed);
    }
    QCOMPARE(last.has_value(), percent >= 0);
    if (last) {
        QCOMPARE(last->percent, percent);
        QCOMPARE(last->remaining, remaining);
    }
}

void TestFfmpegRunner::progressOfTrimmedRun_data()
{
    QTest::addColumn<QString>("duration");  // of the whole input
    QTest::addColumn<double>("start");  // -1: unset
    QTest::addColumn<double>("end");  // -1: unset
    QTest::addColumn<QString>("time");  // written so far
    QTest::addColumn<int>("percent");  // -1: no report
    QTest::addColumn<QString>("remaining");

    // 10 s out of a 10-minute file, 5 s written in 5 s.
    QTest::newRow("both ends") << "00:10:00.00" << 60.0 << 70.0 << "00:00:05.00" << 50 << "00:05";
    // The span runs from 60 s to the 100 s end, 40 s; 10 s written is 25 percent, and 5 × 30 / 10
    // = 15 s left.
    QTest::newRow("start only") << "00:01:40.00" << 60.0 << -1.0 << "00:00:10.00" << 25 << "00:15";
    // Without a start the span begins at 0, so 5 of 20 s is 25 percent with 15 s left.
    QTest::newRow("end only") << "00:10:00.00" << -1.0 << 20.0 << "00:00:05.00" << 25 << "00:15";
    // The end is held to the 10 s input, leaving a 5 s span: 4 s written is 80 percent, and 5 × 1
    // / 4 = 1.25 s is shown as 00:01.
    QTest::newRow("end beyond the input") << "00:00:10.00" << 5.0 << 60.0 << "00:00:04.00" << 80 << "00:01";
    // Without a duration both ends still give a span, 2 s here; with only a start there is no
    // total and so no report.
    QTest::newRow("no duration, both ends") << "N/A" << 1.0 << 3.0 << "00:00:01.00" << 50 << "00:05";
    QTest::newRow("no duration, start only") << "N/A" << 1.0 << -1.0 << "00:00:01.00" << -1 << "";
    QTest::newRow("start past the end") << "00:00:10.00" << 20.0 << -1.0 << "00:00:01.00" << -1 << "";
}

void TestFfmpegRunner::progressOfTrimmedRun()
{
    QFETCH(QString, duration);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, time);
    QFETCH(int, percent);
    QFETCH(QString, remaining);
    TrimSpan trim;
    if (start >= 0.0) {
        trim.start_seconds = start;
    }
    if (end >= 0.0) {
        trim.end_seconds = end;
    }
    ProgressParser parser(trim);
    // The Duration line is handled at 0 s elapsed; the status line at 5 s supplies the elapsed
    // time behind every estimate in the rows.
    parser.handle_line(QStringLiteral("  Duration: ") + duration + QStringLiteral(", bitrate: 100 kb/s\n"), 0.0);
    const auto update = parser.handle_line(QStringLiteral("frame=1 time=") + time + QStringLiteral(" speed=1x\r"), 5.0);
    QCOMPARE(update.has_value(), percent >= 0);
    if (update) {
        QCOMPARE(update->percent, percent);
        QCOMPARE(update->remaining, remaining);
    }
}

void TestFfmpegRunner::formatsRemainingTime_data()
{
    QTest::addColumn<long long>("seconds");
    QTest::addColumn<QString>("text");
    // Under an hour the text is mm:ss, from an hour on h:mm:ss, and hours are not limited to two
    // digits.
    QTest::newRow("75 s") << 75LL << QStringLiteral("01:15");
    QTest::newRow("3725 s") << 3725LL << QStringLiteral("01:02:05");
    QTest::newRow("1 s") << 1LL << QStringLiteral("00:01");
    QTest::newRow("100 h") << 360000LL << QStringLiteral("100:00:00");
}

void TestFfmpegRunner::formatsRemainingTime()
{
    QFETCH(long long, seconds);
    QFETCH(QString, text);
    QCOMPARE(format_remaining(seconds), text);
}

void TestFfmpegRunner::reportsProgressWhileRunning()
{
    // Ten status lines for a 10 s input give ten reports, 10 to 100 percent; a successful run
    // leaves the message empty.
    QString stderr_text = durationLine(QStringLiteral("00:00:10.00"));
    for (int second = 1; second <= 10; ++second) {
        stderr_text += QStringLiteral("frame=1 time=00:00:%1.00 speed=1x\r").arg(second, 2, 10, QLatin1Char('0'));
    }
    _fake->setRules({{QString(), QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    RecordingTracker recording;
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), recording.tracker);
    QVERIFY(run.result.success);
    QVERIFY(run.result.message.isEmpty());
    QCOMPARE(recording.reports->size(), 10);
    QCOMPARE(recording.reports->first().percent, 10);
    QCOMPARE(recording.reports->last().percent, 100);
    QCOMPARE(_fake->calls(), QList<QStringList> {ffmpeg()});
}

void TestFfmpegRunner::failureCarriesLastHundredLines()
{
    QString stderr_text;
    for (int line = 1; line <= 150; ++line) {
        stderr_text += QStringLiteral("line %1\n").arg(line);
    }
    // After 150 numbered lines come a \r-ended status line and a last line with no ending.
    stderr_text += QStringLiteral("status\rlast words");
    _fake->setRules(
        {{QString(), QStringLiteral("exit=1"), QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), nullptr);
    QVERIFY(!run.result.success);
    QVERIFY(!run.result.cancelled);
    QString expected = QStringLiteral("FFmpeg error: ");
    for (int line = 53; line <= 150; ++line) {
        expected += QStringLiteral("line %1\n").arg(line);
    }
    expected += QStringLiteral("status\rlast words");
    QCOMPARE(run.result.message, expected);
}

// FFmpeg writes UTF-8 whatever the system's code page (on Windows the ANSI one, which would
// garble every non-ASCII name and tag).
void TestFfmpegRunner::failureTextIsUtf8()
{
    const QString words = QStringLiteral("M\u00fcsik \u2013 \u0444\u0430\u0439\u043b.mp3: Invalid data found");
    _fake->setRules({{QString(), QStringLiteral("exit=1"), QStringLiteral("stderr=") + words}});
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), nullptr);
    QVERIFY(!run.result.success);
    QCOMPARE(run.result.message, QStringLiteral("FFmpeg error: ") + words);
}

void TestFfmpegRunner::cancelDuringOutputKillsChild()
{
    // 99 status lines of a 100 s input; the tracker cancels on its third report.
    QString stderr_text = durationLine(QStringLiteral("00:01:40.00"));
    for (int second = 1; second <= 99; ++second) {
        stderr_text += QStringLiteral("time=00:00:%1.00\r").arg(second, 2, 10, QLatin1Char('0'));
    }
    _fake->setRules({{QString(), QStringLiteral("delay_ms=20"),
                      QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    RecordingTracker recording(3);
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), recording.tracker);
    // A cancel gives its own message, with success false and cancelled true.
    QCOMPARE(run.result.message, QStringLiteral("Cancelled by user."));
    QVERIFY(!run.result.success);
    QVERIFY(run.result.cancelled);
    QCOMPARE(recording.reports->size(), 3);  // nothing handled after the cancel
}

void TestFfmpegRunner::cancelWhileChildIsSilent()
{
    // The fake prints the Duration line and then nothing more until it is killed.
    _fake->setRules(
        {{QString(), QStringLiteral("hang=1"),
          QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(durationLine(QStringLiteral("00:00:10.00")))}});
    const auto tracker = std::make_shared<JobTracker>();
    QTimer::singleShot(200, [tracker] { tracker->cancel(); });
    // The cancel comes from another thread while the run waits on a silent child.
    auto future = QtConcurrent::run([tracker] { return run_ffmpeg_with_tracking(ffmpeg(), tracker); });
    // The single-shot timer fires on this thread while QTRY_VERIFY_WITH_TIMEOUT processes events,
    // for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 20000);
    QCOMPARE(future.result().result.message, QStringLiteral("Cancelled by user."));
    QVERIFY(future.result().result.cancelled);
}

void TestFfmpegRunner::cancelAfterLastLineStillCancels()
{
    const QString stderr_text = durationLine(QStringLiteral("00:00:10.00")) + QStringLiteral("time=00:00:10.00\n");
    _fake->setRules(
        {{QString(), QStringLiteral("exit=0"), QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    // The only report is at 100 percent and the fake exits with 0, yet a cancel made during that
    // report still wins over success.
    RecordingTracker recording(1);  // cancels on the last line's report
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), recording.tracker);
    QCOMPARE(run.result.message, QStringLiteral("Cancelled by user."));
    QVERIFY(run.result.cancelled);
}

void TestFfmpegRunner::missingExecutable_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("full path") << QStringLiteral("/nonexistent/folder/ffmpeg");
    QTest::newRow("plain name not on PATH") << QStringLiteral("velmora-no-such-ffmpeg");
}

void TestFfmpegRunner::missingExecutable()
{
    QFETCH(QString, program);
    // A missing full path and a plain name absent from PATH give the same message, and start_error
    // is not set for either.
    const TrackedRun run = run_ffmpeg_with_tracking({program, QStringLiteral("-version")}, nullptr);
    QCOMPARE(run.result.message, QStringLiteral("FFmpeg is not installed or not found in PATH."));
    QVERIFY(!run.start_error);
}

void TestFfmpegRunner::relativePathEntriesAreIgnored()
{
    // A PATH holding "." must not run an ffmpeg that sits in the working directory.
    QTemporaryDir work;
    QVERIFY(QFile::link(_fake->folder() + QStringLiteral("/ffmpeg"), work.filePath(QStringLiteral("ffmpeg"))));
    const QString old_dir = QDir::currentPath();
    const QByteArray old_path = qgetenv("PATH");
    QDir::setCurrent(work.path());
    // Both "." and the empty entry between the colons name the working directory; neither may be
    // searched.
    qputenv("PATH", ".::/nonexistent");
    const TrackedRun run = run_ffmpeg_with_tracking(ffmpeg(), nullptr);
    // PATH and the working directory are restored before any check, because a failing QCOMPARE
    // returns at once and would leave them changed for later tests.
    qputenv("PATH", old_path);
    QDir::setCurrent(old_dir);
    QCOMPARE(run.result.message, QStringLiteral("FFmpeg is not installed or not found in PATH."));
    // No recorded call proves that the linked fake was never started.
    QVERIFY(_fake->calls().isEmpty());
}

void TestFfmpegRunner::temporaryNames_data()
{
    QTest::addColumn<QString>("final_path");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("expected");
    // The temporary name is a dot, the full file name, ".part-", the tag and the ending, in the
    // same folder: a.mp3 with x1 and .mp3 gives .a.mp3.part-x1.mp3.
    QTest::newRow("output") << "/videos/a.mp3"
                            << ".mp3"
                            << "/videos/.a.mp3.part-x1.mp3";
    QTest::newRow("work file") << "/v/song.mkv"
                               << ".art.jpg"
                               << "/v/.song.mkv.part-x1.art.jpg";
    // A name of 250 bytes would pass the 255-byte limit; the stem is shortened, the ending kept.
    QTest::newRow("long name") << QStringLiteral("/v/") + QString(123, QChar(0x00E9)) + QStringLiteral(".mp4") << ".mp4"
                               << QStringLiteral("/v/.") + QString(100, QChar(0x00E9)) + QStringLiteral(".part-x1.mp4");
}

void TestFfmpegRunner::temporaryNames()
{
    QFETCH(QString, final_path);
    QFETCH(QString, ending);
    QFETCH(QString, expected);
    // Each é is two bytes in UTF-8, so 123 of them plus .mp4 make the 250-byte name; the shortened
    // result is 1 + 200 + 8 + 4 = 213 bytes.
    QCOMPARE(temporary_path(final_path, QStringLiteral("x1"), ending), expected);
}

void TestFfmpegRunner::outputReplacedOnlyAfterSuccess_data()
{
    QTest::addColumn<bool>("existed_before");
    QTest::addColumn<QStringList>("rule");
    QTest::addColumn<int>("cancel_at_report");  // -1: never
    QTest::addColumn<QByteArray>("content");  // of out.mp4 afterwards; empty: no file

    // With create=1 the fake writes its own text, "partial output", which a successful run must
    // leave in out.mp4.
    const QString writes = QStringLiteral("create=1");
    const QString progress = QStringLiteral("stderr=")
        + testing::FakeFfmpeg::escaped(durationLine(QStringLiteral("00:00:10.00"))
                                       + QStringLiteral("time=00:00:01.00\r"));
    QTest::newRow("new file, failure") << false << QStringList {QString(), writes, QStringLiteral("exit=1")} << -1
                                       << QByteArray();
    QTest::newRow("earlier output, failure")
        << true << QStringList {QString(), writes, QStringLiteral("exit=1")} << -1 << QByteArray("earlier output");
    QTest::newRow("earlier output, cancel while writing")
        << true << QStringList {QString(), writes, progress, QStringLiteral("hang=1")} << 1
        << QByteArray("earlier output");
    QTest::newRow("earlier output, success")
        << true << QStringList {QString(), writes} << -1 << QByteArray("partial output");
    QTest::newRow("new file, success") << false << QStringList {QString(), writes} << -1
                                       << QByteArray("partial output");
}

void TestFfmpegRunner::outputReplacedOnlyAfterSuccess()
{
    QFETCH(bool, existed_before);
    QFETCH(QStringList, rule);
    QFETCH(int, cancel_at_report);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.mp4"));
    if (existed_before) {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier output");
    }
    _fake->setRules({rule});
    RecordingTracker recording(cancel_at_report);
    // The runner chooses the path the child writes to, and the command is built from that path.
    const auto command = [](const QString &write_path) {
        return QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-y"), QStringLiteral("-i"),
                            QStringLiteral("in.mp4"), write_path};
    };
    const TrackedRun run = run_ffmpeg_for_output(command, recording.tracker, output);
    // Success is expected exactly in the rows whose final content is the fake's own output.
    QCOMPARE(run.result.success, content == "partial output");
    // The child is handed a temporary for out.mp4, not out.mp4 itself.
    QVERIFY(testing::FakeFfmpeg::isTemporaryFor(_fake->calls().value(0).last(), output));
    QFile file(output);
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), content);
    // After success, failure or cancel, no staged file is left in the folder.
    QCOMPARE(testing::FakeFfmpeg::leftovers(folder.path()), QStringList());

    // Two jobs, or a re-run, never share a temporary name.
    StagedOutputs first;
    StagedOutputs second;
    const QString one = first.stage(output, nullptr);
    QVERIFY(!one.isEmpty());
    QVERIFY(one != second.stage(output, nullptr));
}

void TestFfmpegRunner::concurrentRunsKeepTheirOwnProgress()
{
    QString stderr_text = durationLine(QStringLiteral("00:00:04.00"));
    for (int second = 1; second <= 4; ++second) {
        stderr_text += QStringLiteral("time=00:00:0%1.00\r").arg(second);
    }
    _fake->setRules({{QString(), QStringLiteral("delay_ms=5"),
                      QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    // Each tracker has its own list; the copies held here share those lists with their callbacks.
    QList<RecordingTracker> trackers {RecordingTracker(), RecordingTracker(), RecordingTracker(), RecordingTracker()};
    QList<QFuture<TrackedRun>> runs;
    for (const RecordingTracker &recording : trackers) {
        const JobTrackerPtr tracker = recording.tracker;
        runs << QtConcurrent::run([tracker] { return run_ffmpeg_with_tracking(ffmpeg(), tracker); });
    }
    for (int index = 0; index < runs.size(); ++index) {
        // result() waits for the run to finish; the lock matches the one the callback takes while
        // appending.
        QVERIFY(runs[index].result().result.success);
        QMutexLocker lock(trackers[index].mutex.get());
        // Four status lines for a 4 s input give four reports per run, ending at 100, with none
        // taken from another run.
        QCOMPARE(trackers[index].reports->size(), 4);
        QCOMPARE(trackers[index].reports->last().percent, 100);
    }
}

VELMORA_TEST_GUILESS_MAIN(TestFfmpegRunner)
#include "tst_ffmpegrunner.moc"
