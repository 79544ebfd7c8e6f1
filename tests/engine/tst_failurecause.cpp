// The line of a failure that says why: on FFmpeg's own output, made at test time by the
// runner on broken, empty and missing inputs, and on literal outputs of other FFmpeg versions
// and of the engine; and the log that puts it first.
#include "engine/av/failurecause.h"
#include "engine/av/ffmpegrunner.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// A banner as FFmpeg prints it before anything else, shortened.
const QString BANNER =
    QStringLiteral("ffmpeg version 6.1.1-3ubuntu5 Copyright (c) 2000-2023 the FFmpeg developers\n"
                   "  built with gcc 13 (Ubuntu 13.2.0-23ubuntu3)\n"
                   "  configuration: --prefix=/usr --extra-version=3ubuntu5 --toolchain=hardened --enable-gpl\n"
                   "  libavutil      58. 29.100 / 58. 29.100\n"
                   "  libavcodec     60. 31.102 / 60. 31.102\n");

// FFmpeg's diagnostic output as the runner reports it: after the engine's prefix, the banner,
// then rest.
QString after_banner(const QString &rest, const QString &prefix = QStringLiteral("FFmpeg error: "))
{
    // The default prefix is the one the runner writes; the split row passes a longer one to show
    // that the cause is still found after it.
    return prefix + BANNER + rest;
}

}  // namespace

class TestFailureCause final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void causeOfRealRuns_data();
    void causeOfRealRuns();
    void causeOfWrittenOutputs_data();
    void causeOfWrittenOutputs();
    void logStartsWithTheCause_data();
    void logStartsWithTheCause();

private:
    // Holds video.mp4, a one-second test video, plus empty.mp4 with no bytes and cut.mp4 with only
    // the first 2000 bytes of that video.
    QTemporaryDir _dir;
};

void TestFailureCause::initTestCase()
{
    QVERIFY(_dir.isValid());
    const QString video = _dir.filePath(QStringLiteral("video.mp4"));
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("testsrc=d=1:s=64x64"), QStringLiteral("-pix_fmt"),
                                     QStringLiteral("yuv420p"), video}));
    // Opening for writing creates the file; it is closed with zero bytes when the QFile goes out
    // of scope.
    QFile empty(_dir.filePath(QStringLiteral("empty.mp4")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // The first bytes of a real MP4: its index, written at the end, is missing.
    QFile whole(video);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile cut(_dir.filePath(QStringLiteral("cut.mp4")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The count check also fails if the generated video has fewer than 2000 bytes, since read
    // would then return less.
    QVERIFY(cut.write(whole.read(2000)) == 2000);
}

void TestFailureCause::causeOfRealRuns_data()
{
    QTest::addColumn<QStringList>("arguments");  // after "ffmpeg -y"; {dir}: the fixtures' folder
    QTest::addColumn<QString>("cause");

    // The empty file and the cut file give the same cause, with the demuxer's "[tag @ address] "
    // prefix removed.
    QTest::newRow("empty file") << QStringList {"-i", "{dir}/empty.mp4", "{dir}/out.mp3"} << "moov atom not found";
    QTest::newRow("cut-off video") << QStringList {"-i", "{dir}/cut.mp4", "{dir}/out.mp3"} << "moov atom not found";
    QTest::newRow("missing input") << QStringList {"-i", "{dir}/missing.mp4", "{dir}/out.mp3"}
                                   << "{dir}/missing.mp4: No such file or directory";
    QTest::newRow("output folder missing") << QStringList {"-i", "{dir}/video.mp4", "{dir}/nowhere/out.mkv"}
                                           << "{dir}/nowhere/out.mkv: No such file or directory";
    // Named for where the cause appears: after the input's stream listing, which must not be taken
    // as the cause.
    QTest::newRow("after the stream listing")
        << QStringList {"-i", "{dir}/video.mp4", "-c:v", "velmora-no-such-encoder", "{dir}/out.mkv"}
        << "Unknown encoder 'velmora-no-such-encoder'";
    QTest::newRow("filter error under two tags")
        << QStringList {"-i", "{dir}/video.mp4", "-vf", "scale=abc:def", "{dir}/out.mkv"}
        << "Undefined constant or missing '(' in 'abc'";
}

void TestFailureCause::causeOfRealRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, cause);
    // {dir} stands for the fixtures' folder in both the arguments and the cause, so the expected
    // path text matches what FFmpeg prints.
    arguments.replaceInStrings(QStringLiteral("{dir}"), _dir.path());
    cause.replace(QStringLiteral("{dir}"), _dir.path());

    // No tracker is passed: only the failure message matters here.
    const TrackedRun run =
        run_ffmpeg_with_tracking(QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-y")} + arguments, nullptr);

    QVERIFY(!run.result.success);
    // The message opens with the banner: the cause is found, not merely the first line.
    QVERIFY2(run.result.message.startsWith(QStringLiteral("FFmpeg error: ffmpeg version ")),
             qPrintable(run.result.message));
    QCOMPARE(failure_cause(run.result.message), cause);
    // The log puts the cause first, then a blank line, then the full message; startsWith allows
    // the log to carry more after that.
    QVERIFY(failure_log(run.result.message).startsWith(cause + QStringLiteral("\n\n") + run.result.message));
}

// Rows without a banner take the message's first line as it stands; rows with one pick a single
// line out of FFmpeg's output, with its "[name @ address] " tag stripped, passing over progress,
// encoder set-up lines and the trailers after the real cause.
void TestFailureCause::causeOfWrittenOutputs_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cause");

    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("the engine's own words") << "Input file does not exist."
                                            << "Input file does not exist.";
    QTest::newRow("a short FFmpeg error keeps its prefix") << "FFmpeg Error: boom"
                                                           << "FFmpeg Error: boom";
    QTest::newRow("a cancelled split") << "Video split failed: Cancelled by user."
                                       << "Video split failed: Cancelled by user.";
    // Without a banner only the first line is taken: "first\nreason" gives "first".
    QTest::newRow("several lines of the engine's") << "first\nreason"
                                                   << "first";
    QTest::newRow("a newer FFmpeg on an empty file") << after_banner(
        "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5633c0d4a100] Format mov,mp4,m4a,3gp,3g2,mj2 detected only with low "
        "score of 1, misdetection possible!\n"
        "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5633c0d4a100] moov atom not found\n"
        "[in#0 @ 0x5633c0d49f40] Error opening input: Invalid data found when processing input\n"
        "Error opening input file empty.mp4.\n"
        "Error opening input files: Invalid data found when processing input\n")
                                                     << "moov atom not found";
    // The libx264 set-up lines come before the cause and the two trailers after it; neither kind
    // is chosen.
    QTest::newRow("an encoder's set-up lines, then a full disk")
        << after_banner(
               "Press [q] to stop, [?] for help\n"
               "[libx264 @ 0x55c08204ea80] using SAR=1/1\n"
               "[libx264 @ 0x55c08204ea80] using cpu capabilities: MMX2 SSE2Fast SSSE3 SSE4.2 AVX FMA3 BMI2 AVX2\n"
               "[libx264 @ 0x55c08204ea80] profile High, level 1.0, 4:2:0, 8-bit\n"
               "[libx264 @ 0x55c08204ea80] 264 - core 164 r3095 baee400 - H.264/MPEG-4 AVC codec - options: "
               "cabac=1 ref=3\n"
               "Could not write header for output file #0 (incorrect codec parameters ?): No space left on device\n"
               "Error initializing output stream 0:0 -- \n"
               "Conversion failed!\n")
        << "Could not write header for output file #0 (incorrect codec parameters ?): No space left on device";
    // Status lines end in \r; the NaN line is chosen over the "Error while processing" line and
    // the encoder statistics that follow it.
    QTest::newRow("progress, then a warning-free failure")
        << after_banner("Press [q] to stop, [?] for help\n"
                        "frame=   10 fps=0.0 q=28.0 size=       0kB time=00:00:00.32 speed=0.6x\r"
                        "frame=   20 fps= 19 q=28.0 size=       1kB time=00:00:00.72 speed=0.7x\r"
                        "[aac @ 0x55d2] Input contains (near) NaN/+-Inf\n"
                        "Error while processing the decoded data for stream #0:1\n"
                        "[libx264 @ 0x55c0] frame I:1     Avg QP:26.50  size:  1198\n"
                        "[libx264 @ 0x55c0] kb/s:17.38\n"
                        "Conversion failed!\n")
        << "Input contains (near) NaN/+-Inf";
    // When nothing else follows the banner, the trailer itself is the cause.
    QTest::newRow("only a trailer after the banner") << after_banner("Conversion failed!\n") << "Conversion failed!";
    // With nothing at all after the banner, the cause falls back to the prefix without its colon.
    QTest::newRow("killed before a word of its own") << after_banner({}) << "FFmpeg error";
    // A job's prefix before the runner's own must not stop the banner from being recognised.
    QTest::newRow("a split's prefix before FFmpeg's")
        << after_banner("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'talk.mp4':\n"
                        "  Duration: 00:00:01.00, start: 0.000000, bitrate: 27 kb/s\n"
                        "Output #0, mp3, to 'talk_audio.mp3':\n"
                        "Output file #0 does not contain any stream\n",
                        QStringLiteral("Audio split failed: FFmpeg error: "))
        << "Output file #0 does not contain any stream";
    // With \r\n endings the cause still carries no \r, and the tag "[mp3 @ 000001d2f] " is
    // stripped like the others.
    QTest::newRow("line breaks of Windows")
        << "FFmpeg error: ffmpeg version 7.0\r\n  built with msvc\r\n"
           "[mp3 @ 000001d2f] Failed to read frame size: Could not seek to 1026.\r\n"
           "talk.mp3: Invalid argument\r\n"
        << "Failed to read frame size: Could not seek to 1026.";
}

void TestFailureCause::causeOfWrittenOutputs()
{
    QFETCH(QString, message);
    QFETCH(QString, cause);
    const QString found = failure_cause(message);
    QCOMPARE(found, cause);
    // Whatever the input, the cause is a single line, free of both \n and \r.
    QVERIFY(!found.contains(QLatin1Char('\n')) && !found.contains(QLatin1Char('\r')));
}

void TestFailureCause::logStartsWithTheCause_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("log");

    QTest::newRow("nothing") << ""
                             << "";
    // A message whose first line is already its cause comes back unchanged.
    QTest::newRow("cause already first") << "FFmpeg Error: bad\nsecond line"
                                         << "FFmpeg Error: bad\nsecond line";
    // The row's log is written out again by the log export: nothing is put first twice.
    const QString nan = after_banner("[aac @ 0x55d2] Input contains (near) NaN/+-Inf\nConversion failed!\n");
    // Feeding an ordered log back in must give the same text, not the cause put first a second
    // time.
    const QString in_order = QStringLiteral("Input contains (near) NaN/+-Inf\n\n") + nan;
    QTest::newRow("a log already put in order") << in_order << in_order;
    // Worked case: "FFmpeg error: " + banner + "x.mp4: Invalid data\n" becomes "x.mp4: Invalid
    // data\n\n" followed by that whole message.
    QTest::newRow("cause at the end") << after_banner("x.mp4: Invalid data\n")
                                      << after_banner("x.mp4: Invalid data\n",
                                                      QStringLiteral("x.mp4: Invalid data\n\nFFmpeg error: "));
}

void TestFailureCause::logStartsWithTheCause()
{
    QFETCH(QString, message);
    QFETCH(QString, log);
    // Unlike the check on real runs, the whole log is compared here, so nothing may follow the
    // message.
    QCOMPARE(failure_log(message), log);
}

VELMORA_TEST_GUILESS_MAIN(TestFailureCause)
#include "tst_failurecause.moc"
