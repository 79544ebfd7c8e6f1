/*
 * Tests the ffmpeg probes against a fake ffmpeg that answers each call by rules and records every
 * command line it gets. It covers reading the stream description ffmpeg prints for "-i", running
 * that probe, detecting a hardware H.264 encoder by listing encoders and trying test encodes,
 * remembering that answer, and choosing the video encoder from the settings. Before each test the
 * fake's rules and call log are reset and the remembered detection is forgotten, so no answer
 * carries over. A rule pairs text to look for in the arguments with replies such as "exit=",
 * "stdout=" and "stderr=".
 */
#include "engine/enginesettings.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/av/gpuprobe.h"
#include "engine/av/mediaprobe.h"
#include "support/testmain.h"

#include <QtTest>

using namespace velmora;

namespace {

// What ffmpeg writes to stderr for "-i" with no output: one video stream, two audio streams and
// one subtitle stream, ending with the complaint that no output file was given.
const char *VIDEO_DESCRIPTION =
    "Input #0, matroska,webm, from 'clip.mkv':\n"
    "  Duration: 00:00:10.00, start: 0.000000, bitrate: 1205 kb/s\n"
    "  Stream #0:0: Video: h264 (High), yuv420p(progressive), 1920x1080 [SAR 1:1 DAR 16:9], 29.97 fps, 29.97 tbr\n"
    "  Stream #0:1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp (default)\n"
    "  Stream #0:2(fre): Audio: ac3, 48000 Hz, 5.1(side), fltp, 384 kb/s\n"
    "  Stream #0:3(eng): Subtitle: subrip\n"
    "At least one output file must be specified\n";

// Audio only: with no video stream, codec, res and fps are expected to stay "Unknown".
const char *AUDIO_DESCRIPTION = "Input #0, mp3, from 'song.mp3':\n"
                                "  Duration: 00:03:00.00, start: 0.025057, bitrate: 128 kb/s\n"
                                "  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s\n";

}  // namespace

class TestProbes final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readsDescriptions_data();
    void readsDescriptions();
    void probeRunsFfmpeg();
    void probeWithoutFfmpeg();
    void detectsWorkingEncoderOnly_data();
    void detectsWorkingEncoderOnly();
    void detectionIsRemembered();
    void encoderChoice_data();
    void encoderChoice();
    void discreteCardFromWorkingEncoder();

private:
    // Made once in initTestCase and reset before each test, so it lives for the whole run.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
};

void TestProbes::initTestCase()
{
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestProbes::init()
{
    _fake->reset();
    // Forgets the remembered detection; without this, detectionIsRemembered and the detection rows
    // would get an earlier test's answer and make fewer calls.
    forget_detected_gpu();
}

// Codec, size and frame rate come from the video stream line; the bitrate is the one on the
// Duration line ("1205 kb/s"), not a stream's.
void TestProbes::readsDescriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("res");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("subtitles");
    QTest::newRow("video") << QString::fromUtf8(VIDEO_DESCRIPTION) << "h264"
                           << "1920x1080"
                           << "29.97"
                           << "1205 kb/s" << 2 << 1;
    QTest::newRow("audio") << QString::fromUtf8(AUDIO_DESCRIPTION) << "Unknown"
                           << "Unknown"
                           << "Unknown"
                           << "128 kb/s" << 1 << 0;
    // Text with no stream lines: every field stays "Unknown" and both stream lists are empty.
    QTest::newRow("unreadable") << "clip.mp4: Invalid data found when processing input\n"
                                << "Unknown"
                                << "Unknown"
                                << "Unknown"
                                << "Unknown" << 0 << 0;
}

void TestProbes::readsDescriptions()
{
    QFETCH(QString, text);
    QFETCH(QString, codec);
    QFETCH(QString, res);
    QFETCH(QString, fps);
    QFETCH(QString, bitrate);
    QFETCH(int, audio);
    QFETCH(int, subtitles);
    const MediaInfo info = parse_media_info(text);
    QCOMPARE(info.codec, codec);
    QCOMPARE(info.res, res);
    QCOMPARE(info.fps, fps);
    QCOMPARE(info.bitrate, bitrate);
    // streams must be set for each row, even the unreadable one; only a run that can't start
    // leaves it empty (see probeWithoutFfmpeg).
    QVERIFY(info.streams.has_value());
    QCOMPARE(info.streams->audio.size(), audio);
    QCOMPARE(info.streams->subtitle.size(), subtitles);
    if (audio > 0) {
        // Audio entries keep the whole stream line, starting at "Stream #0:".
        QVERIFY(info.streams->audio.first().startsWith(QLatin1String("Stream #0:")));
    }
}

void TestProbes::probeRunsFfmpeg()
{
    // The empty match applies to any call: exit 1 with the description on stderr, as ffmpeg
    // answers "-i" without an output, and the probe must still read the text.
    _fake->setRules({{QString(), QStringLiteral("exit=1"),
                      QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(QString::fromUtf8(VIDEO_DESCRIPTION))}});
    const MediaInfo info = get_media_info(QStringLiteral("/media/clip.mkv"));
    QCOMPARE(info.res, QStringLiteral("1920x1080"));
    // The subtitle entry is the stream line with its leading spaces trimmed.
    QCOMPARE(info.streams->subtitle, QStringList {QStringLiteral("Stream #0:3(eng): Subtitle: subrip")});
    // Exactly one call: the program name, then "-i" and the path.
    QCOMPARE(
        _fake->calls(),
        (QList<QStringList> {{QStringLiteral("ffmpeg"), QStringLiteral("-i"), QStringLiteral("/media/clip.mkv")}}));
}

void TestProbes::probeWithoutFfmpeg()
{
    // PATH is pointed at a missing folder so ffmpeg can't be found, and it is restored before the
    // checks, because a failing QCOMPARE returns at once and would leave the process with the
    // wrong PATH.
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const MediaInfo info = get_media_info(QStringLiteral("/media/clip.mkv"));
    const QString family = detect_gpu();
    qputenv("PATH", old_path);
    // Without ffmpeg the probe gives "Unknown" and no streams at all, and detection gives an empty
    // family.
    QCOMPARE(info.codec, QStringLiteral("Unknown"));
    QVERIFY(!info.streams.has_value());
    QVERIFY(family.isEmpty());
}

// Rows give the encoder listing the fake prints, which listed encoders pass a test encode, the
// expected family and the number of ffmpeg runs: one listing plus one per encoder tried. The tries
// go nvenc, amf, qsv and stop at the first that works: "amf works" takes the listing, a failed
// nvenc and the working amf, 3 runs; with qsv and nvenc both working, nvenc wins after 2.
void TestProbes::detectsWorkingEncoderOnly_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QStringList>("working");  // encoders whose test encode succeeds
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("runs");
    const QString all = QStringLiteral("V....D h264_nvenc\\n V....D h264_amf\\n V....D h264_qsv\\n");
    QTest::newRow("listed, none works") << all << QStringList {} << "" << 4;
    QTest::newRow("amf works") << all << QStringList {QStringLiteral("h264_amf")} << "amf" << 3;
    QTest::newRow("preference order") << all << QStringList {QStringLiteral("h264_qsv"), QStringLiteral("h264_nvenc")}
                                      << "nvenc" << 2;
    // Only libx264 is listed, so no test encode runs even though an h264_qsv encode would pass.
    QTest::newRow("unlisted is not tried")
        << QStringLiteral("V....D libx264\\n") << QStringList {QStringLiteral("h264_qsv")} << "" << 1;
}

void TestProbes::detectsWorkingEncoderOnly()
{
    QFETCH(QString, listed);
    QFETCH(QStringList, working);
    QFETCH(QString, family);
    QFETCH(int, runs);
    QList<QStringList> rules {{QStringLiteral("-encoders"), QStringLiteral("stdout=") + listed}};
    for (const QString &encoder : working) {
        // One rule per working encoder, placed before the catch-all "-c:v" rule below that makes
        // every other test encode exit with 1.
        rules << QStringList {QStringLiteral("-c:v ") + encoder, QStringLiteral("exit=0")};
    }
    rules << QStringList {QStringLiteral("-c:v"), QStringLiteral("exit=1")};
    _fake->setRules(rules);
    QCOMPARE(detect_gpu(), family);
    const QList<QStringList> calls = _fake->calls();
    QCOMPARE(calls.size(), runs);
    // The second call is the first test encode: one 256x256 synthetic frame through h264_nvenc to
    // the null muxer, so nothing is written.
    if (runs > 1) {
        QCOMPARE(calls.at(1),
                 (QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                               QStringLiteral("-i"), QStringLiteral("color=s=256x256"), QStringLiteral("-frames:v"),
                               QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("h264_nvenc"),
                               QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}));
    }
}

void TestProbes::detectionIsRemembered()
{
    // No rule covers the test encode, and the expected "qsv" shows the fake's default answer
    // counts as a working encoder.
    _fake->setRules({{QStringLiteral("-encoders"), QStringLiteral("stdout=h264_qsv\\n")}});
    QCOMPARE(detect_gpu(), QStringLiteral("qsv"));
    // The second detection must answer from memory, so the call count stays at 2.
    QCOMPARE(detect_gpu(), QStringLiteral("qsv"));
    QCOMPARE(_fake->calls().size(), 2);  // one listing, one test encode
}

// With gpu_accel off the answer is libx264 whatever is preferred; with it on, "Auto" takes the
// detected encoder (the fake lists only h264_nvenc) and a named encoder is used as stored.
void TestProbes::encoderChoice_data()
{
    QTest::addColumn<bool>("gpu_accel");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("encoder");
    QTest::newRow("off") << false << "Auto"
                         << "libx264";
    QTest::newRow("off ignores preference") << false << "h264_amf"
                                            << "libx264";
    QTest::newRow("auto") << true << "Auto"
                          << "h264_nvenc";
    QTest::newRow("stored name") << true << "h264_qsv"
                                 << "h264_qsv";
    QTest::newRow("libx264") << true << "libx264"
                             << "libx264";
}

void TestProbes::encoderChoice()
{
    QFETCH(bool, gpu_accel);
    QFETCH(QString, preferred);
    QFETCH(QString, encoder);
    _fake->setRules({{QStringLiteral("-encoders"), QStringLiteral("stdout=h264_nvenc\\n")}});
    EngineSettings settings;
    settings.gpu_accel = gpu_accel;
    settings.preferred_encoder = preferred;
    QCOMPARE(choose_video_encoder(settings), encoder);
    // With acceleration off, choosing must not run ffmpeg at all, not even the listing.
    if (!gpu_accel) {
        QVERIFY(_fake->calls().isEmpty());
    }
}

void TestProbes::discreteCardFromWorkingEncoder()
{
    _fake->setRules({{QStringLiteral("-encoders"), QStringLiteral("stdout=h264_amf\\n")}});
    // A working AMF encoder is enough for this check; its test encode again falls to the fake's
    // default answer.
    QVERIFY(_has_discrete_gpu());
}

VELMORA_TEST_GUILESS_MAIN(TestProbes)
#include "tst_probes.moc"
