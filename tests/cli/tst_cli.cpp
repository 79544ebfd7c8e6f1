/*
 * Runs the command-line converter as a child process against a fake FFmpeg, and checks its exit
 * codes, its per-file result lines and JSON objects, and the tool calls it makes. runCli starts
 * the binary in a chosen folder, with an optional environment and standard input, and collects the
 * exit code, standard output lines and standard error into a CliRun. Each test slot prepares
 * inputs in the shared temporary folder, sets fake rules or stored settings, runs the CLI and
 * compares what comes back with exact expected text. initTestCase creates the fake once. init
 * clears its recorded calls and the settings and rewrites the stock inputs before every test, so
 * tests start from that state.
 */
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "settingsstore/settingsstore.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace velmora;

namespace {

// Outcome of one CLI run, as the tests compare it.
struct CliRun
{
    // Stays -1 when the run timed out or the process did not exit normally; otherwise it holds the
    // CLI's own exit code.
    int exit_code = -1;
    // Split on newlines with empty pieces dropped, so a trailing newline adds no entry and the
    // count equals the number of reported results.
    QStringList lines;  // standard output
    // Decoded with the local 8-bit codec rather than UTF-8; tests only search it for substrings
    // such as "Usage:" or a file name.
    QString errors;
};

// Built from VELMORA_TEST_BINARY_DIR. If that variable is unset the path starts at the root, and
// initTestCase then fails on its executable check.
QString cliPath()
{
    return qEnvironmentVariable("VELMORA_TEST_BINARY_DIR") + QStringLiteral("/cli/velmora-cli");
}

// Starts the binary with the given arguments in folder, feeds it input, and waits for it to
// finish. The default environment is the test's own; picturesNeedNoPlatformPlugin passes a changed
// copy.
CliRun runCli(const QStringList &arguments, const QString &folder,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
              const QByteArray &input = {})
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(folder);
    cli.start(cliPath(), arguments);
    // Writing the input and then closing the channel at once lets a CLI that reads a list from
    // standard input reach end of file; with no input it sees an empty stream.
    cli.write(input);
    cli.closeWriteChannel();
    CliRun run;
    // Waits up to 60 s. A hung CLI is killed and reaped so it does not outlive the test, and the
    // returned run keeps exit code -1 with no lines or errors.
    if (!cli.waitForFinished(60000)) {
        cli.kill();
        cli.waitForFinished();
        return run;
    }
    // A crash or kill becomes -1, so comparisons against 0, 1 or 2 fail instead of reading an exit
    // code that means nothing.
    run.exit_code = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    // Output is read only after the process has ended, so every line the CLI wrote is here.
    run.lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(cli.readAllStandardError());
    return run;
}

}  // namespace

// Qt Test class whose slots each exercise one command or rule of the CLI through runCli or a
// QProcess of its own.
class TestCli final : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before all slots, and init runs before each one.
    void initTestCase();
    void init();

    // Each _data slot fills the rows that Qt Test feeds, one by one, to the slot of the same name
    // without the suffix.
    void usageErrors_data();
    void usageErrors();
    void helpSucceeds();
    void badFileDoesNotStopTheBatch();
    void setFillsTheFileItem();
    void defaultTargetAndStoredPattern();
    void audioStartsOnAnAudioTarget();
    void relativeFolderIsBesideEachInput();
    void newerFileKindsConvert();
    void messagesStayOnOneLine();
    void overwriteFollowsTheStore();
    void noJobWritesOverAGivenFile();
    void compressSplitAndJoin();
    void compressLinesCarryTheSizes();
    void splitRefusesAnythingButAVideo();
    void joinChoosesItsName();
    void probeAndTagsPrintJson();
    void jsonLinesAndFileLists();
    void presetsListAndApply();
    void stopRequestCancelsEveryJob_data();
    void stopRequestCancelsEveryJob();
    void hardKilledCliTakesItsChildren();
    void picturesNeedNoPlatformPlugin();

private:
    // Absolute path of name inside the shared temporary folder, which is also the working
    // directory of most runs.
    QString file(const QString &name) const { return _dir.filePath(name); }

    // Created once in initTestCase and reset in init; its recorded calls show which jobs reached
    // FFmpeg.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    // Shared by every slot. Files that init does not rewrite survive from one test to the next,
    // which is why some tests remove earlier outputs.
    QTemporaryDir _dir;
};

void TestCli::initTestCase()
{
    // Done before any CLI runs; init later clears the settings before each test.
    testing::isolateSettings();
    _fake = std::make_unique<testing::FakeFfmpeg>();
    // Without a working fake, the expected tool calls and outputs could not be checked.
    QVERIFY(_fake->isValid());
    // The path is printed on failure, so a missing binary shows up here instead of as -1 exit
    // codes in every test.
    QVERIFY2(QFileInfo(cliPath()).isExecutable(), qPrintable(cliPath()));
}

void TestCli::init()
{
    // Drops the recorded calls and rules of the previous test, so call counts start at zero.
    _fake->reset();
    testing::clearSettings();
    // Rewrites the four stock inputs before each test. Each holds the 5 bytes "media", the input
    // size the compress tests expect. They are not real media, which the fake FFmpeg does not
    // need.
    for (const char *name : {"a.mp4", "b.wav", "c.mkv", "song.mp3"}) {
        QFile input(file(QString::fromUtf8(name)));
        // WriteOnly truncates, so a file that an earlier test changed starts again at 5 bytes.
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write("media");
    }
}

void TestCli::usageErrors_data()
{
    // Each row is one command line that must be refused as a whole.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("unknown command") << QStringList {QStringLiteral("shrink"), QStringLiteral("a.mp4")};
    QTest::newRow("no files") << QStringList {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("mp3")};
    QTest::newRow("unknown option") << QStringList {QStringLiteral("convert"), QStringLiteral("--speed"),
                                                    QStringLiteral("a.mp4")};
    QTest::newRow("unknown --set key") << QStringList {QStringLiteral("convert"), QStringLiteral("--set"),
                                                       QStringLiteral("colour=red"), QStringLiteral("a.mp4")};
    QTest::newRow("--set without =") << QStringList {QStringLiteral("convert"), QStringLiteral("--set"),
                                                     QStringLiteral("volume"), QStringLiteral("a.mp4")};
    QTest::newRow("volume not a number") << QStringList {QStringLiteral("convert"), QStringLiteral("--set"),
                                                         QStringLiteral("volume=loud"), QStringLiteral("a.mp4")};
    // Compress accepts a trim time through --set, but not other keys such as bitrate.
    QTest::newRow("compress takes trim only") << QStringList {QStringLiteral("compress"), QStringLiteral("--set"),
                                                              QStringLiteral("bitrate=64k"), QStringLiteral("a.mp4")};
    // 101 is rejected, so the accepted quality range ends at 100 at most.
    QTest::newRow("quality out of range") << QStringList {QStringLiteral("compress"), QStringLiteral("--quality"),
                                                          QStringLiteral("101"), QStringLiteral("a.mp4")};
    QTest::newRow("no workers") << QStringList {QStringLiteral("convert"), QStringLiteral("--jobs"),
                                                QStringLiteral("0"), QStringLiteral("a.mp4")};
    QTest::newRow("both overwrite flags") << QStringList {QStringLiteral("split"), QStringLiteral("--overwrite"),
                                                          QStringLiteral("--no-overwrite"), QStringLiteral("a.mp4")};
    // -0 only makes sense with --files-from, so on its own it is a usage error.
    QTest::newRow("-0 without a list") << QStringList {QStringLiteral("convert"), QStringLiteral("-0"),
                                                       QStringLiteral("a.mp4")};
    QTest::newRow("unreadable list") << QStringList {QStringLiteral("convert"), QStringLiteral("--files-from"),
                                                     QStringLiteral("no-such-list.txt")};
    QTest::newRow("presets takes no files") << QStringList {QStringLiteral("presets"), QStringLiteral("a.mp4")};
    // Split accepts GIF (see compressSplitAndJoin) but not avi.
    QTest::newRow("split format") << QStringList {QStringLiteral("split"), QStringLiteral("--video-format"),
                                                  QStringLiteral("avi"), QStringLiteral("a.mp4")};
}

// Every usage error must give exit code 2, print nothing on standard output, show the usage text
// on standard error and start no job.
void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const CliRun run = runCli(arguments, _dir.path());
    QCOMPARE(run.exit_code, 2);
    QVERIFY(run.lines.isEmpty());
    QVERIFY(run.errors.contains(QLatin1String("Usage:")));
    // No tool call means the arguments are checked before any job starts.
    QVERIFY(_fake->calls().isEmpty());
}

// Unlike a usage error, help goes to standard output and exits 0.
void TestCli::helpSucceeds()
{
    const CliRun run = runCli({QStringLiteral("--help")}, _dir.path());
    QCOMPARE(run.exit_code, 0);
    QVERIFY(run.lines.first().startsWith(QLatin1String("Usage:")));
}

// One missing input among three fails on its own while the others convert, and the batch then
// exits 1.
void TestCli::badFileDoesNotStopTheBatch()
{
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--to"),
                QStringLiteral("mp3"), QStringLiteral("a.mp4"), QStringLiteral("missing.mp4"), QStringLiteral("b.wav")},
               _dir.path());
    QCOMPARE(run.exit_code, 1);
    QStringList lines = run.lines;
    // With two workers the lines come in any order; after sorting, "failed" comes before "ok", and
    // a before b.
    lines.sort();
    QCOMPARE(lines,
             (QStringList {QStringLiteral("failed\tmissing.mp4\tInput file does not exist."),
                           QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("a.mp3")),
                           QStringLiteral("ok\tb.wav\t") + file(QStringLiteral("b.mp3"))}));
    QVERIFY(run.errors.isEmpty());
    // Only two calls: the missing file fails before FFmpeg is started.
    QCOMPARE(_fake->calls().size(), 2);

    // A batch with no failure exits 0, in contrast to the 1 above.
    const CliRun good =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("ogg"), QStringLiteral("a.mp4")},
               _dir.path());
    QCOMPARE(good.exit_code, 0);
}

// Each --set key ends up in the FFmpeg call: the trimmed start time goes before -i, 1280x720
// becomes scale=1280:720, audio stream 0 becomes -map 0:a:0, sub_stream=none becomes -sn, and the
// volume becomes an audio filter. The upper-case MP4 gives the c.mp4 output.
void TestCli::setFillsTheFileItem()
{
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("MP4"), QStringLiteral("--set"),
                QStringLiteral("volume=0.5"), QStringLiteral("--set"), QStringLiteral("start_time= 00:00:01 "),
                QStringLiteral("--set"), QStringLiteral("resolution=1280x720"), QStringLiteral("--set"),
                QStringLiteral("bitrate=192k"), QStringLiteral("--set"), QStringLiteral("sub_stream=none"),
                QStringLiteral("--set"), QStringLiteral("audio_stream=0"), QStringLiteral("c.mkv")},
               _dir.path());
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(testing::FakeFfmpeg::withFinalPaths(_fake->calls().value(0), {file(QStringLiteral("c.mp4"))}),
             (QStringList {QStringLiteral("ffmpeg"),     QStringLiteral("-y"),
                           QStringLiteral("-ss"),        QStringLiteral("00:00:01"),
                           QStringLiteral("-i"),         file(QStringLiteral("c.mkv")),
                           QStringLiteral("-c:v"),       QStringLiteral("libx264"),
                           QStringLiteral("-c:a"),       QStringLiteral("aac"),
                           QStringLiteral("-pix_fmt"),   QStringLiteral("yuv420p"),
                           QStringLiteral("-vf"),        QStringLiteral("scale=1280:720"),
                           QStringLiteral("-map"),       QStringLiteral("0:v:0"),
                           QStringLiteral("-map"),       QStringLiteral("0:a:0"),
                           QStringLiteral("-sn"),        QStringLiteral("-filter:a"),
                           QStringLiteral("volume=0.5"), file(QStringLiteral("c.mp4"))}));

    // The album background is the file item's default, as in the window.
    _fake->reset();
    // A video target for an audio file with no picture fails with this message.
    QCOMPARE(
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("mkv"), QStringLiteral("song.mp3")},
               _dir.path())
            .lines,
        QStringList {QStringLiteral("failed\tsong.mp3\tNo album art found in this audio file.")});
}

// The rename pattern comes from the settings store, and with no --to a video gets the avi target,
// so a.mp4 becomes a-out.avi.
void TestCli::defaultTargetAndStoredPattern()
{
    // Written with Flush::Now before the CLI starts, because the CLI runs as a separate process
    // and must find the pattern already stored.
    SettingsStore::set_text(SettingKey::RenamePattern, QStringLiteral("{name}-out"), Flush::Now);
    const CliRun run = runCli({QStringLiteral("convert"), QStringLiteral("a.mp4")}, _dir.path());
    QCOMPARE(run.lines, QStringList {QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("a-out.avi"))});
}

void TestCli::audioStartsOnAnAudioTarget()
{
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("song.mp3"), QStringLiteral("b.wav")}, _dir.path());
    QCOMPARE(run.exit_code, 0);
    QStringList lines = run.lines;
    lines.sort();
    QCOMPARE(lines,
             (QStringList {QStringLiteral("ok\tb.wav\t") + file(QStringLiteral("b.mp3")),
                           QStringLiteral("ok\tsong.mp3\t") + file(QStringLiteral("song.wav"))}));
}

// Real conversions of two pictures in two folders, run from a third: "--out out" is made
// inside each picture's folder and nowhere else.
void TestCli::relativeFolderIsBesideEachInput()
{
    QTemporaryDir root;
    QDir folder(root.path());
    for (const char *name : {"first", "second", "elsewhere"}) {
        QVERIFY(folder.mkdir(QString::fromLatin1(name)));
    }
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(root.filePath(QStringLiteral("first/a.png")), "PNG"));
    QVERIFY(picture.save(root.filePath(QStringLiteral("second/b.png")), "PNG"));

    // One input is relative to the working folder "elsewhere" and the other is absolute; both must
    // still get their "out" folder beside themselves.
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("jpg"), QStringLiteral("--out"),
                QStringLiteral("out"), QStringLiteral("../first/a.png"), root.filePath(QStringLiteral("second/b.png"))},
               root.filePath(QStringLiteral("elsewhere")));

    QVERIFY2(run.exit_code == 0, qPrintable(run.lines.join(QLatin1Char('\n')) + run.errors));
    QVERIFY(QImage(root.filePath(QStringLiteral("first/out/a.jpg"))).size() == QSize(8, 8));
    QVERIFY(QImage(root.filePath(QStringLiteral("second/out/b.jpg"))).size() == QSize(8, 8));
    // The relative output folder must not be created in the working directory.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("elsewhere/out"))));
}

void TestCli::newerFileKindsConvert()
{
    // A phone photo goes to the image library for real; the video and the audio file reach
    // the fake FFmpeg, the video with its kind's first target.
    const QString photo = file(QStringLiteral("photo.heic"));
    // Makes a real HEIC file with ImageMagick's convert, and skips the test where that tool cannot
    // write HEIC.
    if (testing::runTool(QStringLiteral("convert"),
                         {QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("xc:red"), photo})
        != 0) {
        QSKIP("The image library cannot write HEIC here");
    }
    for (const char *name : {"clip.ogv", "tune.opus"}) {
        QFile input(file(QString::fromUtf8(name)));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write("media");
    }
    // With one worker, the lines come in input order, so they are compared without sorting.
    const CliRun run = runCli({QStringLiteral("convert"), QStringLiteral("--jobs"), QStringLiteral("1"),
                               QStringLiteral("photo.heic"), QStringLiteral("clip.ogv")},
                              _dir.path());
    QCOMPARE(run.lines,
             (QStringList {QStringLiteral("ok\tphoto.heic\t") + file(QStringLiteral("photo.png")),
                           QStringLiteral("ok\tclip.ogv\t") + file(QStringLiteral("clip.mp4"))}));
    // The photo really converted, keeping its 8x8 size.
    QCOMPARE(QImage(file(QStringLiteral("photo.png"))).size(), QSize(8, 8));
    // The opus file gets an explicit target, so this run checks only that the kind is accepted.
    const CliRun audio =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("wav"), QStringLiteral("tune.opus")},
               _dir.path());
    QCOMPARE(audio.lines, QStringList {QStringLiteral("ok\ttune.opus\t") + file(QStringLiteral("tune.wav"))});
}

// Tab, newline and carriage return in an FFmpeg error must not split the result line. The expected
// message carries them as backslash sequences, so each result is still one tab-separated line.
void TestCli::messagesStayOnOneLine()
{
    // An empty first field makes the rule apply to every call; this one fails each call with that
    // error text.
    _fake->setRules({{QString(), QStringLiteral("exit=1"), QStringLiteral("stderr=bad\\tthing\\nmore\\r")}});
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("mp3"), QStringLiteral("a.mp4")},
               _dir.path());
    QCOMPARE(run.exit_code, 1);
    QCOMPARE(run.lines, QStringList {QStringLiteral("failed\ta.mp4\tFFmpeg error: bad\\tthing\\nmore\\r")});
}

// The stored overwrite flag decides whether an existing output is skipped, and --overwrite or
// --no-overwrite override it for one run. The four runs cover the store off and on, each with and
// without a flag.
void TestCli::overwriteFollowsTheStore()
{
    // An empty a.mp3 is enough for the output to count as already existing.
    QFile existing(file(QStringLiteral("a.mp3")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    SettingsStore::set_flag(SettingKey::Overwrite, false);
    const QStringList arguments {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("mp3"),
                                 QStringLiteral("a.mp4")};
    QCOMPARE(runCli(arguments, _dir.path()).lines,
             QStringList {QStringLiteral("failed\ta.mp4\tFile already exists. Skipping...")});
    // Exit code 0 shows that the flag overrides the stored false.
    QCOMPARE(runCli(QStringList {arguments} << QStringLiteral("--overwrite"), _dir.path()).exit_code, 0);
    SettingsStore::set_flag(SettingKey::Overwrite, true);
    // Exit code 1 shows that --no-overwrite overrides the stored true.
    QCOMPARE(runCli(QStringList {arguments} << QStringLiteral("--no-overwrite"), _dir.path()).exit_code, 1);
    QCOMPARE(runCli(arguments, _dir.path()).exit_code, 0);
}

void TestCli::noJobWritesOverAGivenFile()
{
    // Overwrite on, pattern "{name}": photo.jpg to PNG would replace photo.png, given too.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file(QStringLiteral("photo.jpg")), "JPG"));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(file(QStringLiteral("photo.png")), "PNG"));
    // Snapshot of both inputs' bytes, to prove afterwards that neither was written over.
    QHash<QString, QByteArray> before;
    for (const QString &name : {QStringLiteral("photo.jpg"), QStringLiteral("photo.png")}) {
        QFile given(file(name));
        QVERIFY(given.open(QIODevice::ReadOnly));
        before.insert(name, given.readAll());
    }

    const CliRun run = runCli({QStringLiteral("convert"), QStringLiteral("--overwrite"), QStringLiteral("--to"),
                               QStringLiteral("png"), QStringLiteral("photo.jpg"), QStringLiteral("photo.png")},
                              _dir.path());

    // The clash fails the run even though --overwrite is given.
    QCOMPARE(run.exit_code, 1);
    // The message names the listed file that would be replaced, in native separators.
    QVERIFY2(run.lines.contains(QStringLiteral("failed\tphoto.jpg\tWould replace another listed file: ")
                                + QDir::toNativeSeparators(file(QStringLiteral("photo.png")))),
             qPrintable(run.lines.join(QLatin1Char('\n'))));
    for (auto given = before.constBegin(); given != before.constEnd(); ++given) {
        QFile now(file(given.key()));
        QVERIFY(now.open(QIODevice::ReadOnly));
        QVERIFY2(now.readAll() == given.value(), qPrintable(given.key()));
    }
}

// Compress with quality 50 and a trim writes a_compressed.mp4 beside the input. Split writes two
// files joined by "||". Join makes one output from the video inputs, and a watermark is drawn with
// its text trimmed.
void TestCli::compressSplitAndJoin()
{
    // The fake writes an empty output, so 5 bytes shrink to 0, a change of (0 − 5) / 5 = −100 %.
    QCOMPARE(runCli({QStringLiteral("compress"), QStringLiteral("--quality"), QStringLiteral("50"),
                     QStringLiteral("--set"), QStringLiteral("end_time=00:00:03"), QStringLiteral("a.mp4")},
                    _dir.path())
                 .lines,
             QStringList {QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("a_compressed.mp4"))
                          + QStringLiteral("\t5 B → 0 B (−100 %)")});
    const QStringList compress = _fake->calls().value(0);
    // The trim time goes before -i, followed by the libx264 codec and -crf.
    QCOMPARE(compress.mid(2, 7),
             (QStringList {QStringLiteral("-to"), QStringLiteral("00:00:03"), QStringLiteral("-i"),
                           file(QStringLiteral("a.mp4")), QStringLiteral("-vcodec"), QStringLiteral("libx264"),
                           QStringLiteral("-crf")}));
    // Quality 50 gives CRF 28 in the FFmpeg call.
    QCOMPARE(compress.value(9), QStringLiteral("28"));

    const CliRun split = runCli({QStringLiteral("split"), QStringLiteral("--video-format"), QStringLiteral("GIF"),
                                 QStringLiteral("--out"), QStringLiteral("parts"), QStringLiteral("a.mp4")},
                                _dir.path());
    // GIF is accepted in upper case, and both parts go to the "parts" folder with _video and
    // _audio suffixes.
    QCOMPARE(split.lines,
             QStringList {QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("parts/a_video.gif"))
                          + QStringLiteral("||") + file(QStringLiteral("parts/a_audio.mp3"))});

    _fake->reset();
    const CliRun join = runCli({QStringLiteral("join"), QStringLiteral("--output"), QStringLiteral("all.mkv"),
                                QStringLiteral("a.mp4"), QStringLiteral("b.wav"), QStringLiteral("c.mkv")},
                               _dir.path());
    // The audio input is refused, so the join exits 1 while the two videos still join into one
    // file.
    QCOMPARE(join.exit_code, 1);
    // Compared without sorting: the refused input is reported before the joined ones, and each
    // joined input reports the same output.
    QCOMPARE(join.lines,
             (QStringList {QStringLiteral("failed\tb.wav\tNot a video file"),
                           QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("all.mkv")),
                           QStringLiteral("ok\tc.mkv\t") + file(QStringLiteral("all.mkv"))}));
    // Only one call, for the single joined output.
    QCOMPARE(_fake->calls().size(), 1);

    _fake->reset();
    const CliRun marked = runCli({QStringLiteral("join"), QStringLiteral("--output"), QStringLiteral("marked.mp4"),
                                  QStringLiteral("--watermark"), QStringLiteral("  Demo  "), QStringLiteral("a.mp4")},
                                 _dir.path());
    QCOMPARE(marked.lines, QStringList {QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("marked.mp4"))});
    // The two spaces on each side of "  Demo  " are trimmed from the drawn text.
    QVERIFY(_fake->calls().last().join(QLatin1Char(' ')).contains(QLatin1String("drawtext=text='Demo':")));
}

// A compressed file's line and object say what became of its size; one that would have grown
// is kept as it was, and says so.
void TestCli::compressLinesCarryTheSizes()
{
    // Each input holds "media" (5 bytes); FFmpeg writes nothing for a.mp4, 14 bytes for song.mp3.
    _fake->setRules({{QStringLiteral("/song"), QStringLiteral("create=1")}});
    // One worker keeps the lines in input order.
    const CliRun lines = runCli({QStringLiteral("compress"), QStringLiteral("--jobs"), QStringLiteral("1"),
                                 QStringLiteral("a.mp4"), QStringLiteral("song.mp3")},
                                _dir.path());
    QCOMPARE(lines.exit_code, 0);
    QCOMPARE(lines.lines,
             (QStringList {QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("a_compressed.mp4"))
                               + QStringLiteral("\t5 B → 0 B (−100 %)"),
                           QStringLiteral("ok\tsong.mp3\t") + file(QStringLiteral("song_compressed.mp3"))
                               + QStringLiteral("\tAlready compact: kept the original")}));
    // The kept original is copied under the output name with its 5 bytes, not the fake's 14.
    QFile kept(file(QStringLiteral("song_compressed.mp3")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("media"));

    // With --out, the kept copy in "small" keeps the input's own name (small/song.mp3), without
    // the _compressed suffix.
    const CliRun json =
        runCli({QStringLiteral("compress"), QStringLiteral("--json"), QStringLiteral("--jobs"), QStringLiteral("1"),
                QStringLiteral("--out"), QStringLiteral("small"), QStringLiteral("a.mp4"), QStringLiteral("song.mp3")},
               _dir.path());
    QCOMPARE(json.exit_code, 0);
    QCOMPARE(json.lines.size(), 2);
    const QJsonObject shrunk = QJsonDocument::fromJson(json.lines.at(0).toUtf8()).object();
    QCOMPARE(shrunk.value(QStringLiteral("input_bytes")), QJsonValue(5));
    QCOMPARE(shrunk.value(QStringLiteral("output_bytes")), QJsonValue(0));
    QCOMPARE(shrunk.value(QStringLiteral("kept_original")), QJsonValue(false));
    QCOMPARE(shrunk.value(QStringLiteral("message")).toString(), QStringLiteral("5 B → 0 B (−100 %)"));
    const QJsonObject same = QJsonDocument::fromJson(json.lines.at(1).toUtf8()).object();
    QCOMPARE(same.value(QStringLiteral("output")).toString(), file(QStringLiteral("small/song.mp3")));
    QCOMPARE(same.value(QStringLiteral("input_bytes")), QJsonValue(5));
    QCOMPARE(same.value(QStringLiteral("output_bytes")), QJsonValue(5));
    QCOMPARE(same.value(QStringLiteral("kept_original")), QJsonValue(true));
    QCOMPARE(same.value(QStringLiteral("message")).toString(), QStringLiteral("Already compact: kept the original"));

    // A file that could not be compressed has its size alone.
    const CliRun failed =
        runCli({QStringLiteral("compress"), QStringLiteral("--json"), QStringLiteral("--no-overwrite"),
                QStringLiteral("--out"), QStringLiteral("small"), QStringLiteral("a.mp4")},
               _dir.path());
    const QJsonObject refused = QJsonDocument::fromJson(failed.lines.value(0).toUtf8()).object();
    QCOMPARE(refused.value(QStringLiteral("status")).toString(), QStringLiteral("failed"));
    QCOMPARE(refused.value(QStringLiteral("input_bytes")), QJsonValue(5));
    // output_bytes is null, not 0, when nothing was written.
    QCOMPARE(refused.value(QStringLiteral("output_bytes")), QJsonValue(QJsonValue::Null));
    QCOMPARE(refused.value(QStringLiteral("kept_original")), QJsonValue(false));
}

// Split refuses the audio file and still splits the video, exiting 1 for the one failure.
void TestCli::splitRefusesAnythingButAVideo()
{
    const CliRun run = runCli({QStringLiteral("split"), QStringLiteral("b.wav"), QStringLiteral("a.mp4")}, _dir.path());
    QCOMPARE(run.exit_code, 1);
    QStringList lines = run.lines;
    lines.sort();
    QCOMPARE(lines,
             (QStringList {QStringLiteral("failed\tb.wav\tNot a video file"),
                           QStringLiteral("ok\ta.mp4\t") + file(QStringLiteral("a_video.mp4")) + QStringLiteral("||")
                               + file(QStringLiteral("a_audio.mp3"))}));
    // The refused file starts no call.
    QCOMPARE(_fake->calls().size(), 2);  // both parts of the video alone
}

// Without --output, join names the file joined_ followed by six digits in the --out folder, with
// the --to format in lower case as the extension.
void TestCli::joinChoosesItsName()
{
    const CliRun run =
        runCli({QStringLiteral("join"), QStringLiteral("--to"), QStringLiteral("MKV"), QStringLiteral("--out"),
                QStringLiteral("joined"), QStringLiteral("a.mp4"), QStringLiteral("c.mkv")},
               _dir.path());
    QCOMPARE(run.exit_code, 0);
    const QRegularExpression expected(QStringLiteral("^ok\ta\\.mp4\t")
                                      + QRegularExpression::escape(file(QStringLiteral("joined/joined_")))
                                      + QStringLiteral("\\d{6}\\.mkv$"));
    QVERIFY2(expected.match(run.lines.value(0)).hasMatch(), qPrintable(run.lines.value(0)));
}

void TestCli::probeAndTagsPrintJson()
{
    // ffprobe prints a size and a duration of 75.5 s, and ffmpeg -i fails with a stream listing on
    // standard error, from which the probe reads the codec and streams.
    _fake->setRules(
        {{QStringLiteral("ffprobe"), QStringLiteral("stdout=320x240\\n75.5\\n")},
         {QStringLiteral("ffmpeg -i"), QStringLiteral("exit=1"),
          QStringLiteral(
              "stderr=  Stream #0:0: Video: vp9, yuv420p, 320x240, 25 fps\\n  Stream #0:1: Audio: opus\\n")}});
    const CliRun probe =
        runCli({QStringLiteral("probe"), QStringLiteral("a.mp4"), QStringLiteral("gone.mp4")}, _dir.path());
    // The missing second file makes the run exit 1; it is named on standard error and gives no
    // JSON line.
    QCOMPARE(probe.exit_code, 1);
    QCOMPARE(probe.lines.size(), 1);
    const QJsonObject info = QJsonDocument::fromJson(probe.lines.first().toUtf8()).object();
    QCOMPARE(info.value(QStringLiteral("codec")).toString(), QStringLiteral("vp9"));
    QCOMPARE(info.value(QStringLiteral("res")).toString(), QStringLiteral("320x240"));
    // The listing names one audio stream, so the audio array holds one entry.
    QCOMPARE(info.value(QStringLiteral("streams")).toObject().value(QStringLiteral("audio")).toArray().size(), 1);
    QVERIFY(probe.errors.contains(QLatin1String("gone.mp4")));

    const CliRun tags = runCli({QStringLiteral("tags"), QStringLiteral("a.mp4")}, _dir.path());
    QCOMPARE(tags.exit_code, 0);
    const QJsonObject object = QJsonDocument::fromJson(tags.lines.value(0).toUtf8()).object();
    // The name is the file's base name without its extension.
    QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("a"));
    QCOMPARE(object.value(QStringLiteral("res")).toString(), QStringLiteral("320x240"));
    // 75.5 s is 1 min 15 s, expected here as "0115".
    QCOMPARE(object.value(QStringLiteral("length")).toString(), QStringLiteral("0115"));
    // The 5-byte input rounds to 0.0 MB.
    QCOMPARE(object.value(QStringLiteral("size")).toString(), QStringLiteral("0.0MB"));
}

// Scripts read one JSON object per finished file, whatever the inputs' names, and hand over
// more files than a command line holds through a list (a file or standard input, lines or NULs).
void TestCli::jsonLinesAndFileLists()
{
    QFile list(file(QStringLiteral("list.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A CRLF ending and a blank line test the list reader: b.wav must lose its carriage return,
    // and the blank line adds no input.
    list.write("b.wav\r\n\nmissing.mp4\n");
    list.close();
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("mp3"), QStringLiteral("--json"),
                QStringLiteral("--files-from"), QStringLiteral("list.txt"), QStringLiteral("a.mp4")},
               _dir.path());
    QCOMPARE(run.exit_code, 1);
    QHash<QString, QJsonObject> by_input;
    // Each line must parse as one JSON object with a numeric "seconds", and they are keyed by
    // input because the order is not fixed.
    for (const QString &line : run.lines) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        QVERIFY2(!object.isEmpty(), qPrintable(line));
        QVERIFY(object.value(QStringLiteral("seconds")).isDouble());
        by_input.insert(object.value(QStringLiteral("input")).toString(), object);
    }
    // Three objects: two from the list and a.mp4 from the arguments.
    QCOMPARE(by_input.size(), 3);
    QCOMPARE(by_input[QStringLiteral("a.mp4")].value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    QCOMPARE(by_input[QStringLiteral("a.mp4")].value(QStringLiteral("output")).toString(),
             file(QStringLiteral("a.mp3")));
    QCOMPARE(by_input[QStringLiteral("b.wav")].value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    const QJsonObject missing = by_input[QStringLiteral("missing.mp4")];
    QCOMPARE(missing.value(QStringLiteral("status")).toString(), QStringLiteral("failed"));
    QCOMPARE(missing.value(QStringLiteral("message")).toString(), QStringLiteral("Input file does not exist."));
    // A failed file carries an empty output.
    QCOMPARE(missing.value(QStringLiteral("output")).toString(), QString());

    // Compress lines carry both sizes; names with a line break come through a NUL-separated list.
    QVERIFY(QFile::copy(file(QStringLiteral("b.wav")), file(QStringLiteral("two\nlines.wav"))));
    // "-" reads the list from standard input. The array's length of 15 includes both the explicit
    // NUL and the literal's own terminator, so the list ends in an empty entry, and the single
    // expected line shows that it adds no job.
    const CliRun compress =
        runCli({QStringLiteral("compress"), QStringLiteral("--json"), QStringLiteral("-0"),
                QStringLiteral("--files-from"), QStringLiteral("-"), QStringLiteral("--out"), QStringLiteral("small")},
               _dir.path(), QProcessEnvironment::systemEnvironment(), QByteArray("two\nlines.wav\0", 15));
    QCOMPARE(compress.exit_code, 0);
    QCOMPARE(compress.lines.size(), 1);
    const QJsonObject line = QJsonDocument::fromJson(compress.lines.first().toUtf8()).object();
    QCOMPARE(line.value(QStringLiteral("input")).toString(), QStringLiteral("two\nlines.wav"));
    QCOMPARE(line.value(QStringLiteral("input_bytes")).toInt(), 5);
    QVERIFY(line.contains(QStringLiteral("output_bytes")));
}

// The built-in presets are always listed, a damaged stored one is named on standard error, and
// --preset gives the files its target and options, with --to and --set still having the last word.
void TestCli::presetsListAndApply()
{
    // Stores one valid preset and one with an empty name, which the listing must skip.
    SettingsStore::set_text(SettingKey::Presets,
                            QStringLiteral(R"([{"name":"Tiny","fields":{"fmt":"OGG","bitrate":"64k"}},{"name":""}])"),
                            Flush::Now);
    const CliRun listed = runCli({QStringLiteral("presets"), QStringLiteral("--json")}, _dir.path());
    QCOMPARE(listed.exit_code, 0);
    QStringList names;
    for (const QString &line : listed.lines) {
        names << QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("name")).toString();
    }
    QVERIFY(names.contains(QStringLiteral("Podcast (MP3, 96 kbit/s)")));
    // Stored presets come after the built-in ones, so Tiny is last.
    QCOMPARE(names.last(), QStringLiteral("Tiny"));
    // The damaged preset is reported on standard error, not dropped silently.
    QVERIFY(listed.errors.contains(QLatin1String("skipped")));

    const CliRun run = runCli({QStringLiteral("convert"), QStringLiteral("--preset"), QStringLiteral("Tiny"),
                               QStringLiteral("--set"), QStringLiteral("volume=0.5"), QStringLiteral("b.wav")},
                              _dir.path());
    // The preset gives the OGG target and the 64k bitrate, and the --set volume is added on top.
    QCOMPARE(run.exit_code, 0);
    QCOMPARE(run.lines, QStringList {QStringLiteral("ok\tb.wav\t") + file(QStringLiteral("b.ogg"))});
    const QString call = _fake->calls().value(0).join(QLatin1Char(' '));
    QVERIFY2(call.contains(QLatin1String("64k")) && call.contains(QLatin1String("volume=0.5")), qPrintable(call));

    const CliRun unknown =
        runCli({QStringLiteral("convert"), QStringLiteral("--preset"), QStringLiteral("Nope"), QStringLiteral("b.wav")},
               _dir.path());
    // An unknown preset name is a usage error (exit 2) that names the preset.
    QCOMPARE(unknown.exit_code, 2);
    QVERIFY(unknown.errors.contains(QLatin1String("Nope")));
}

// Each stop signal must end the run the same way.
void TestCli::stopRequestCancelsEveryJob_data()
{
    QTest::addColumn<int>("signal_number");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// With two workers and three files, the signal comes once both hanging FFmpeg children have
// written their PIDs. The CLI must exit normally with 130, cancel the running and queued jobs,
// stop the children and remove their partial outputs.
void TestCli::stopRequestCancelsEveryJob()
{
    QFETCH(int, signal_number);
    const QString pids = file(QStringLiteral("pids"));
    // A PID file left by an earlier row would make the wait below succeed too early.
    QFile::remove(pids);
    QFile::remove(file(QStringLiteral("a.ogg")));  // an earlier test's output
    QFile::remove(file(QStringLiteral("b.ogg")));
    // Each call creates its output, records its PID, prints a duration and then hangs until it is
    // stopped.
    _fake->setRules({{QString(), QStringLiteral("create=1"), QStringLiteral("pidfile=") + pids,
                      QStringLiteral("hang=1"), QStringLiteral("stderr=  Duration: 00:00:10.00,\\n")}});
    QProcess cli;
    cli.setWorkingDirectory(_dir.path());
    cli.start(cliPath(),
              {QStringLiteral("convert"), QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--to"),
               QStringLiteral("ogg"), QStringLiteral("a.mp4"), QStringLiteral("b.wav"), QStringLiteral("c.mkv")});
    QVERIFY(cli.waitForStarted());
    // Polls for up to 20 s until both workers' children are running, so the signal arrives while
    // jobs are in progress.
    QTRY_COMPARE_WITH_TIMEOUT(testing::childPids(pids).size(), 2, 20000);
    ::kill(static_cast<pid_t>(cli.processId()), signal_number);
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 130);
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    QCOMPARE(lines,
             (QStringList {QStringLiteral("failed\ta.mp4\tCancelled by user."),
                           QStringLiteral("failed\tb.wav\tCancelled by user."),
                           QStringLiteral("failed\tc.mkv\tCancelled")}));
    // Two calls: the third file never reached FFmpeg.
    QCOMPARE(_fake->calls().size(), 2);
    // The children are gone before the tool exits, and so are their partial outputs.
    for (const qint64 pid : testing::childPids(pids)) {
        QVERIFY2(!testing::isRunning(pid), qPrintable(QString::number(pid)));
    }
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("a.ogg"))));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("b.ogg"))));
    // No temporary files from the fake remain in the folder.
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

// The CLI is hard-killed, so it gets no chance to clean up, yet its hanging FFmpeg child must stop
// well within the fake's 60 s hang.
void TestCli::hardKilledCliTakesItsChildren()
{
    const QString pids = file(QStringLiteral("pids"));
    QFile::remove(pids);
    _fake->setRules({{QString(), QStringLiteral("pidfile=") + pids, QStringLiteral("hang=1")}});
    QProcess cli;
    cli.setWorkingDirectory(_dir.path());
    cli.start(cliPath(),
              {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("ogg"), QStringLiteral("a.mp4")});
    QVERIFY(cli.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(testing::childPids(pids).size(), 1, 20000);
    // QProcess::kill sends SIGKILL on Unix, which the CLI cannot catch.
    cli.kill();
    QVERIFY(cli.waitForFinished(20000));
    // The fake hangs for 60 s when nothing kills it.
    QTRY_VERIFY_WITH_TIMEOUT(!testing::isRunning(testing::childPids(pids).value(0)), 10000);
}

// A deployed machine ships the system's own platform plugin at most; only drawing an SVG file
// needs one at all.
void TestCli::picturesNeedNoPlatformPlugin()
{
    // A PNG-to-JPG conversion must succeed when QT_QPA_PLATFORM names a plugin that does not
    // exist.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file(QStringLiteral("red.png"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("not-deployed"));
    const CliRun run =
        runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("jpg"), QStringLiteral("red.png")},
               _dir.path(), environment);
    // The error text is printed on failure, to show what the plugin lookup said.
    QVERIFY2(run.exit_code == 0, qPrintable(run.errors));
    QVERIFY(!QImage(file(QStringLiteral("red.jpg"))).isNull());
}

// The test class is declared in this .cpp file, so its meta-object code comes from the moc include
// on the next line.
VELMORA_TEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
