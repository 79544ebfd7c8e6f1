/*
 * Runs convert_file, compress_file, parse_ffmpeg_time and trim_length_seconds against the fake
 * FFmpeg: each test writes rules that decide what the fake prints and how it exits, runs a job,
 * then checks the recorded calls, the returned message and what is left in the folder. The fixture
 * is built once in initTestCase, because it changes PATH for the whole process. init clears the
 * call log and rules, resets the settings and recreates the same small inputs, so one row's output
 * cannot leak into the next. Table rows write paths as IN, OUT, BG or a "BG." prefix, which the
 * test functions replace with paths in _dir.
 */
#include "engine/enginesettings.h"
#include "engine/engine.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/av/trim.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using namespace velmora;

namespace {

// "key=value;key=value" → options; the keys of ConversionOptions.
ConversionOptions optionsFrom(const QString &text)
{
    // Empty pairs are skipped and unknown keys ignored; section(..., 1) keeps everything after the
    // first '=', and a volume that is not a number reads as 0.0.
    ConversionOptions options;
    const QStringList pairs = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("bitrate"))
            options.bitrate = value;
        else if (key == QLatin1String("resolution"))
            options.resolution = value;
        else if (key == QLatin1String("fps"))
            options.fps = value;
        else if (key == QLatin1String("audio_stream"))
            options.audio_stream = value;
        else if (key == QLatin1String("sub_stream"))
            options.sub_stream = value;
        else if (key == QLatin1String("volume"))
            options.volume = value.toDouble();
        else if (key == QLatin1String("start_time"))
            options.start_time = value;
        else if (key == QLatin1String("end_time"))
            options.end_time = value;
        else if (key == QLatin1String("audio_bg_mode"))
            options.audio_bg_mode = value;
        else if (key == QLatin1String("audio_bg_path"))
            options.audio_bg_path = value;
    }
    return options;
}

QStringList words(const char *text)
{
    // SkipEmptyParts keeps doubled spaces from adding empty arguments, so an expected argument can
    // never contain a space.
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

class TestAvCommands final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void commandLines_data();
    void commandLines();
    void encoderFollowsSettings_data();
    void encoderFollowsSettings();
    void failures_data();
    void failures();
    void cancelAfterArtExtraction();
    void pictureEndsWithTheAudio_data();
    void pictureEndsWithTheAudio();
    void refusesOutputThatIsTheInput();
    void readsTrimTimes_data();
    void readsTrimTimes();
    void trimmedLength_data();
    void trimmedLength();
    void progressOfTrimmedJobs_data();
    void progressOfTrimmedJobs();
    void earlierOutputSurvivesFailureAndCancel_data();
    void earlierOutputSurvivesFailureAndCancel();
    void cancelledJobSparesItsRerunsOutput();

private:
    QString file(const QString &name);

    // Held by pointer so it is built in initTestCase rather than when the test object is created.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    // Holds the inputs and every output; leftovers() is checked against this folder.
    QTemporaryDir _dir;
    EngineSettings _settings;
};

void TestAvCommands::initTestCase()
{
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestAvCommands::init()
{
    // Clears the previous test's rules and call log.
    _fake->reset();
    _settings = EngineSettings();
    // Every test starts from the inputs alone; a row's output may have replaced one of them.
    QDir folder(_dir.path());
    // Hidden is included so temporary names and outputs that replaced an input from earlier rows
    // are removed as well.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QVERIFY(folder.remove(name));
    }
    // Each input holds only "media"; refusesOutputThatIsTheInput relies on that content to see
    // that its input was not truncated.
    for (const char *name :
         {"clip.mp4", "clip.mkv", "movie.flv", "song.mp3", "song.wav", "pic.png", "bg.GIF", "bg.png"}) {
        QFile input(_dir.filePath(QString::fromUtf8(name)));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write("media");
    }
}

QString TestAvCommands::file(const QString &name)
{
    return _dir.filePath(name);
}

void TestAvCommands::commandLines_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    // The arguments after the executable; IN, OUT, ART and BG stand for the paths.
    QTest::addColumn<QStringList>("arguments");

    // Targets are given in mixed case and, in one row, with a leading dot; each row's output name
    // uses the lower-case extension.
    QTest::newRow("video to mp3") << "clip.mp4"
                                  << "MP3"
                                  << ""
                                  << "clip.mp3" << words("-y -i IN -vn OUT");
    QTest::newRow("audio to mp3 with bit rate") << "song.wav"
                                                << "mp3"
                                                << "bitrate=128k"
                                                << "song.mp3" << words("-y -i IN -b:a 128k OUT");
    QTest::newRow("webm") << "clip.mp4"
                          << ".WEBM"
                          << "resolution=640x480"
                          << "clip.webm"
                          << words("-y -i IN -c:v libvpx-vp9 -c:a libopus -b:v 0 -crf 30 -vf scale=640:480 OUT");
    // The trim options come before "-i IN", so the expected line seeks the input rather than the
    // output.
    QTest::newRow("mp4, every option")
        << "clip.mkv"
        << "MP4"
        << "start_time=00:00:01;end_time=00:00:05;resolution=1280x720;fps=30;audio_stream=1;sub_stream=none;volume=0.5;"
           "bitrate=96k"
        << "clip.mp4"
        << words("-y -ss 00:00:01 -to 00:00:05 -i IN -c:v libx264 -c:a aac -pix_fmt yuv420p -vf scale=1280:720 -r 30 "
                 "-map 0:v:0 -map 0:a:1 -sn -filter:a volume=0.5 OUT");
    // With only a subtitle track chosen the expected line maps just 0:s:1 and no video or audio.
    QTest::newRow("subtitle track only") << "clip.mp4"
                                         << "avi"
                                         << "sub_stream=1"
                                         << "clip.avi" << words("-y -i IN -map 0:s:1 OUT");
    QTest::newRow("subtitle track 0") << "clip.mp4"
                                      << "mov"
                                      << "sub_stream=0;audio_stream=0"
                                      << "clip.mov" << words("-y -i IN -map 0:v:0 -map 0:a:0 -map 0:s:0 OUT");
    // Resolution and bit rate are expected to vanish for a GIF target.
    QTest::newRow("gif ignores scale") << "clip.mp4"
                                       << "GIF"
                                       << "resolution=640x480;bitrate=64k"
                                       << "clip.gif" << words("-y -i IN OUT");
    QTest::newRow("picture to gif by ffmpeg") << "pic.png"
                                              << "GIF"
                                              << ""
                                              << "pic.gif" << words("-y -i IN OUT");
    QTest::newRow("flv to mkv") << "movie.flv"
                                << "MKV"
                                << ""
                                << "movie.mkv" << words("-y -i IN OUT");
    QTest::newRow("flv to mp3 drops the video") << "movie.flv"
                                                << "mp3"
                                                << ""
                                                << "movie.mp3" << words("-y -i IN -vn OUT");
    QTest::newRow("video to audio keeps bit rate, drops scale") << "clip.mkv"
                                                                << "ogg"
                                                                << "bitrate=256k;resolution=640x480"
                                                                << "clip.ogg" << words("-y -i IN -vn -b:a 256k OUT");
    QTest::newRow("volume 1.25") << "song.mp3"
                                 << "wav"
                                 << "volume=1.25"
                                 << "song.wav" << words("-y -i IN -filter:a volume=1.25 OUT");
    // Volume is expected with at least one decimal: 2 becomes "2.0" and 0 becomes "0.0".
    QTest::newRow("volume 2") << "song.mp3"
                              << "flac"
                              << "volume=2"
                              << "song.flac" << words("-y -i IN -filter:a volume=2.0 OUT");
    QTest::newRow("volume 0") << "song.mp3"
                              << "m4a"
                              << "volume=0"
                              << "song.m4a" << words("-y -i IN -filter:a volume=0.0 OUT");
    QTest::newRow("audio to video without background")
        << "song.mp3"
        << "mp4"
        << ""
        << "song.mp4" << words("-y -i IN -c:v libx264 -c:a aac -pix_fmt yuv420p OUT");
    // The background input comes first, with -ignore_loop 0 for the animated GIF, and -t 7.0 is
    // the trim end 9 minus the start 2.
    QTest::newRow("custom animated background") << "song.mp3"
                                                << "mp4"
                                                << "audio_bg_mode=custom;audio_bg_path=BG.GIF;bitrate=320k;resolution="
                                                   "640x480;volume=0.5;start_time=00:00:02;end_time=00:00:09;fps=12"
                                                << "song.mp4"
                                                << words("-y -ignore_loop 0 -i BG -ss 00:00:02 -to 00:00:09 -i IN -c:v "
                                                         "libx264 -c:a aac -b:a 320k -pix_fmt yuv420p "
                                                         "-t 7.0 -vf scale=640:480 -filter:a volume=0.5 OUT");
    // With only an end, -t equals that end, 2.5; a still picture also brings -loop 1, -tune
    // stillimage, a 192k audio rate and a scale that rounds both sides down to even numbers.
    QTest::newRow("background, end only")
        << "song.mp3"
        << "mkv"
        << "audio_bg_mode=custom;audio_bg_path=BG.png;end_time=2.5"
        << "song.mkv"
        << words("-y -loop 1 -i BG -to 2.5 -i IN -c:v libx264 -tune stillimage -c:a aac -b:a 192k "
                 "-pix_fmt yuv420p -t 2.5 -vf scale=trunc(iw/2)*2:trunc(ih/2)*2 OUT");
    QTest::newRow("start only") << "song.wav"
                                << "ogg"
                                << "start_time=90"
                                << "song.ogg" << words("-y -ss 90 -i IN OUT");
    // With no trim the length comes from a probe the fake answers with no Duration, so -shortest
    // ends the output instead of -t.
    QTest::newRow("custom still background")
        << "song.mp3"
        << "mov"
        << "audio_bg_mode=custom;audio_bg_path=BG.png"
        << "song.mov"
        << words("-y -loop 1 -i BG -i IN -c:v libx264 -tune stillimage -c:a aac -b:a 192k "
                 "-pix_fmt yuv420p -shortest -vf scale=trunc(iw/2)*2:trunc(ih/2)*2 OUT");
}

void TestAvCommands::commandLines()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QStringList, arguments);
    // "BG.GIF" becomes the folder's "bg.GIF", keeping the extension's case as written in the row.
    options.replace(QStringLiteral("BG."), file(QStringLiteral("bg.")));
    const ConversionOptions parsed = optionsFrom(options);
    // Rows without a background leave this empty, and their expected lines contain no BG.
    const QString background = parsed.audio_bg_path.value_or(QString());
    for (QString &argument : arguments) {
        argument = argument == QLatin1String("IN") ? file(input)
            : argument == QLatin1String("OUT")     ? file(output)
            : argument == QLatin1String("BG")      ? background
                                                   : argument;
    }
    const JobResult result = convert_file(file(input), target, parsed, QString(), nullptr, _settings);
    // On success the message is the output path.
    QCOMPARE(result.message, file(output));
    QVERIFY(result.success);
    // FFmpeg writes a temporary name, moved into place afterwards. Audio onto a picture first
    // asks FFmpeg for the audio's length (the fake tells none).
    QList<QStringList> calls = _fake->calls();
    // Drops the length probe that a picture background triggers, so exactly the conversion
    // remains.
    calls.removeAll({QStringLiteral("ffmpeg"), QStringLiteral("-i"), file(input)});
    QCOMPARE(calls.size(), 1);
    // The last argument is expected to be a hidden temporary name next to the output, not the
    // output itself.
    QVERIFY(testing::FakeFfmpeg::isTemporaryFor(calls.first().last(), file(output)));
    // Mapping the temporary name back to the output lets the whole line compare with the row's
    // arguments.
    QCOMPARE(testing::FakeFfmpeg::withFinalPaths(calls.first(), {file(output)}),
             QStringList {QStringLiteral("ffmpeg")} + arguments);
    QVERIFY(QFileInfo::exists(file(output)));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

void TestAvCommands::encoderFollowsSettings_data()
{
    // Rows check that the setting is ignored when off, used as stored when on, that "Auto" with no
    // hardware encoder found falls back to libx264, and that WebM keeps libvpx-vp9 whatever is
    // preferred.
    QTest::addColumn<bool>("gpu_accel");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("encoder");  // the -c:v value, empty: none given
    QTest::newRow("off") << false << "h264_nvenc"
                         << "mp4"
                         << "libx264";
    QTest::newRow("preferred as stored") << true << "h264_qsv"
                                         << "mp4"
                                         << "h264_qsv";
    QTest::newRow("auto, nothing works") << true << "Auto"
                                         << "mp4"
                                         << "libx264";
    QTest::newRow("webm never") << true << "h264_qsv"
                                << "webm"
                                << "libvpx-vp9";
}

void TestAvCommands::encoderFollowsSettings()
{
    QFETCH(bool, gpu_accel);
    QFETCH(QString, preferred);
    QFETCH(QString, target);
    QFETCH(QString, encoder);
    _settings.gpu_accel = gpu_accel;
    _settings.preferred_encoder = preferred;
    // The fake lists no hardware encoders, so Auto detects nothing.
    const JobResult result = convert_file(file(QStringLiteral("clip.mkv")), target, {}, QString(), nullptr, _settings);
    QVERIFY2(result.success, qPrintable(result.message));
    // Only the last call is the conversion; earlier calls may be the encoder checks.
    const QStringList last = _fake->calls().last();
    QCOMPARE(last.value(last.indexOf(QStringLiteral("-c:v")) + 1), encoder);
}

void TestAvCommands::failures_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QStringList>("rule");
    QTest::addColumn<QString>("message");  // prefix match when it ends with "*"

    // A rule whose substring no command contains, so the fake keeps its default of exiting 0 with
    // no output.
    const QStringList none {QStringLiteral("-nothing-matches-")};
    QTest::newRow("missing input") << "nothing.mp4"
                                   << "mp3"
                                   << "" << true << none << "Input file does not exist.";
    // Output clip.mp4 already exists and overwrite is off, so the skip is reported before the
    // same-format check of the next row.
    QTest::newRow("exists before same format") << "clip.mp4"
                                               << "MP4"
                                               << "" << false << none << "File already exists. Skipping...";
    QTest::newRow("same format") << "clip.mp4"
                                 << "mp4"
                                 << "" << true << none << "Input and output formats are the same.";
    // No rule creates a picture for the cover extraction, so no art is found.
    QTest::newRow("no album art") << "song.mp3"
                                  << "mkv"
                                  << "audio_bg_mode=album" << true << none << "No album art found in this audio file.";
    QTest::newRow("custom picture missing") << "song.mp3"
                                            << "mkv"
                                            << "audio_bg_mode=custom;audio_bg_path=/nonexistent.png" << true << none
                                            << "Custom background image not found.";
    QTest::newRow("trim end before start") << "clip.mp4"
                                           << "mp3"
                                           << "start_time=00:00:03;end_time=00:00:01" << true << none
                                           << "The trim end time must be later than the start time.";
    // "2" and "00:00:02" are both two seconds, so an end equal to the start is refused like an
    // earlier end.
    QTest::newRow("trim end at start") << "song.mp3"
                                       << "mp4"
                                       << "audio_bg_mode=album;start_time=2;end_time=00:00:02" << true << none
                                       << "The trim end time must be later than the start time.";
    // The empty match accepts any command; the fake decodes the escapes, and the message must
    // quote stderr with its line breaks unchanged.
    QTest::newRow("ffmpeg fails") << "clip.mp4"
                                  << "mkv"
                                  << "" << true
                                  << QStringList {QString(), QStringLiteral("exit=1"),
                                                  QStringLiteral("stderr=Invalid data\\nfound\\r\\n")}
                                  << "FFmpeg error: Invalid data\nfound\r\n";
    // A picture target sends even an FLV input to the image code, which refuses it.
    QTest::newRow("flv to a picture stays with the image library")
        << "movie.flv"
        << "png"
        << "" << true << none << "ImageMagick Error: Not a BMP, GIF, ICO, JPEG, PNG, TIFF, WEBP, HEIF or AVIF picture.";
}

void TestAvCommands::failures()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    QFETCH(QString, options);
    QFETCH(bool, overwrite);
    QFETCH(QStringList, rule);
    QFETCH(QString, message);
    _fake->setRules({rule});
    _settings.overwrite = overwrite;
    const JobResult result = convert_file(file(input), target, optionsFrom(options), QString(), nullptr, _settings);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    // Whatever the failure, no temporary file may remain.
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

void TestAvCommands::cancelAfterArtExtraction()
{
    // Only the cover extraction contains "-vcodec copy"; create=1 makes it write the extracted
    // picture at its last argument.
    _fake->setRules({{QStringLiteral("-vcodec copy"), QStringLiteral("create=1")}});
    const auto tracker = std::make_shared<JobTracker>();
    // Cancelled before the job starts, yet one call is expected: the extraction still runs and the
    // cancel stops the job before the conversion.
    tracker->cancel();
    const JobResult result =
        convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mkv"),
                     optionsFrom(QStringLiteral("audio_bg_mode=album")), QString(), tracker, _settings);
    QCOMPARE(result.message, QStringLiteral("Cancelled by user."));
    QCOMPARE(_fake->calls().size(), 1);
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());

    // Without a cancel the extracted picture is the background and is removed afterwards.
    _fake->reset();
    _fake->setRules({{QStringLiteral("-vcodec copy"), QStringLiteral("create=1")}});
    // This run uses convert_file's own settings and no tracker.
    QVERIFY(convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mkv"),
                         optionsFrom(QStringLiteral("audio_bg_mode=album")))
                .success);
    const QString art = _fake->calls().value(0).last();
    // The extracted cover gets a temporary name ending in ".art.jpg" rather than the output's
    // ".mkv".
    QVERIFY(testing::FakeFfmpeg::isTemporaryFor(art, file(QStringLiteral("song.mkv")), QStringLiteral(".art.jpg")));
    QCOMPARE(_fake->calls().value(0),
             (QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-y"), QStringLiteral("-i"),
                           file(QStringLiteral("song.mp3")), QStringLiteral("-an"), QStringLiteral("-vcodec"),
                           QStringLiteral("copy"), art}));
    // The conversion loops the extracted cover as its first input.
    QCOMPARE(
        _fake->calls().value(1).mid(1, 5),
        (QStringList {QStringLiteral("-y"), QStringLiteral("-loop"), QStringLiteral("1"), QStringLiteral("-i"), art}));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());

    // Without FFmpeg the extraction itself cannot start.
    const QByteArray old_path = qgetenv("PATH");
    // No ffmpeg can be found on this PATH.
    qputenv("PATH", "/nonexistent");
    const JobResult missing = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mkv"),
                                           optionsFrom(QStringLiteral("audio_bg_mode=album")));
    const JobResult general = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("ogg"));
    // PATH is restored before the checks, since a failing check returns early and would leave it
    // broken for later tests.
    qputenv("PATH", old_path);
    // Only the prefix is fixed for the cover path, while the plain conversion gives a fixed
    // message.
    QVERIFY(missing.message.startsWith(QLatin1String("Error: ")));
    QCOMPARE(general.message, QStringLiteral("FFmpeg is not installed or not found in PATH."));
}

void TestAvCommands::pictureEndsWithTheAudio_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("described");  // the "Duration:" FFmpeg prints for the audio
    QTest::addColumn<QStringList>("ending");  // the conversion's arguments that end its output
    QTest::addColumn<int>("calls");
    // The cover's extraction describes the audio; a picture of the user's takes a probe.
    QTest::newRow("own cover") << "audio_bg_mode=album"
                               << "00:00:03.50" << QStringList {"-t", "3.5"} << 2;
    QTest::newRow("picture") << "audio_bg_mode=custom;audio_bg_path=BG.png"
                             << "00:00:03.50" << QStringList {"-t", "3.5"} << 2;
    QTest::newRow("picture, start") << "audio_bg_mode=custom;audio_bg_path=BG.png;start_time=1"
                                    << "00:00:03.50" << QStringList {"-t", "2.5"} << 2;
    QTest::newRow("picture, end") << "audio_bg_mode=custom;audio_bg_path=BG.png;end_time=2"
                                  << "00:00:03.50" << QStringList {"-t", "2.0"} << 1;
    QTest::newRow("length unknown") << "audio_bg_mode=custom;audio_bg_path=BG.png"
                                    << "N/A" << QStringList {"-shortest"} << 2;
}

void TestAvCommands::pictureEndsWithTheAudio()
{
    QFETCH(QString, options);
    QFETCH(QString, described);
    QFETCH(QStringList, ending);
    QFETCH(int, calls);
    // The "\\n" is an escape that the fake turns back into a line break.
    const QString banner = QStringLiteral("stderr=  Duration: ") + described + QStringLiteral(", start: 0.0\\n");
    // The conversion line begins "ffmpeg -y", so it matches neither rule and exits 0 silently;
    // only the extraction and the "ffmpeg -i" probe print the banner.
    _fake->setRules(
        {{QStringLiteral("-vcodec copy"), QStringLiteral("create=1"), banner}, {QStringLiteral("ffmpeg -i"), banner}});
    options.replace(QStringLiteral("BG."), file(QStringLiteral("bg.")));
    const JobResult result = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mp4"), optionsFrom(options),
                                          QString(), nullptr, _settings);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(_fake->calls().size(), calls);
    const QStringList conversion = _fake->calls().constLast();
    QStringList found;
    // Collects -shortest and each -t with its value, in order, ignoring every other argument.
    for (int index = 0; index < conversion.size(); ++index) {
        if (conversion.at(index) == QLatin1String("-shortest")) {
            found << conversion.at(index);
        } else if (conversion.at(index) == QLatin1String("-t")) {
            found << conversion.at(index) << conversion.value(index + 1);
        }
    }
    QCOMPARE(found, ending);
}

void TestAvCommands::refusesOutputThatIsTheInput()
{
    // "link.mkv" is another name of song.mp3: converting to it would truncate the input.
    QVERIFY(QFile::link(file(QStringLiteral("song.mp3")), file(QStringLiteral("link.mkv"))));
    _settings.rename_pattern = QStringLiteral("link");
    const JobResult result =
        convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mkv"), {}, QString(), nullptr, _settings);
    QFile::remove(file(QStringLiteral("link.mkv")));
    QCOMPARE(result.message, QStringLiteral("Output file is the same as the input file."));
    // The refusal comes before FFmpeg is run at all.
    QVERIFY(_fake->calls().isEmpty());
    QFile input(file(QStringLiteral("song.mp3")));
    QVERIFY(input.open(QIODevice::ReadOnly));
    // The input still holds what init wrote.
    QCOMPARE(input.readAll(), QByteArray("media"));
}

void TestAvCommands::readsTrimTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");  // -1: not a time
    // Clock times count hours, minutes and seconds: "01:02:03.5" is 3600 + 120 + 3.5 = 3723.5, and
    // "100:2:3" is 360000 + 120 + 3 = 360123. The -1 used for rows that must fail to read cannot
    // clash with a valid time, since no row's valid time is negative.
    QTest::newRow("clock") << "00:00:01" << 1.0;
    QTest::newRow("clock with fraction") << "01:02:03.5" << 3723.5;
    QTest::newRow("long hours, short fields") << "100:2:3" << 360123.0;
    QTest::newRow("minutes and seconds") << "1:30" << 90.0;
    QTest::newRow("plain seconds") << "90" << 90.0;
    QTest::newRow("fraction of a second") << "1.5" << 1.5;
    QTest::newRow("milliseconds") << "500ms" << 0.5;
    QTest::newRow("microseconds") << "250000us" << 0.25;
    QTest::newRow("seconds unit") << "2s" << 2.0;
    QTest::newRow("minutes past 59") << "00:60:00" << -1.0;
    QTest::newRow("negative") << "-5" << -1.0;
    QTest::newRow("words") << "one minute" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
}

void TestAvCommands::readsTrimTimes()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    const std::optional<double> read = parse_ffmpeg_time(text);
    // The value must be present exactly for rows whose seconds are not -1.
    QCOMPARE(read.has_value(), seconds >= 0.0);
    if (read) {
        QCOMPARE(*read, seconds);
    }
}

void TestAvCommands::trimmedLength_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("input_seconds");  // -1: not known
    QTest::addColumn<double>("length");  // -1: not known
    // Rows: both ends give 3 − 1 = 2; an end alone is the length; a start alone needs the input
    // length, 6 − 4 = 2; a known end wins over the input length; an unreadable end or start gives
    // no length even when the input length is known.
    QTest::newRow("both ends") << "00:00:01"
                               << "00:00:03" << -1.0 << 2.0;
    QTest::newRow("end only") << ""
                              << "2.5" << -1.0 << 2.5;
    QTest::newRow("start only, input length known") << "4"
                                                    << "" << 6.0 << 2.0;
    QTest::newRow("start only, input length unknown") << "4"
                                                      << "" << -1.0 << -1.0;
    QTest::newRow("end wins over input length") << "1"
                                                << "3" << 6.0 << 2.0;
    QTest::newRow("unreadable end") << "1"
                                    << "3 minutes" << 6.0 << -1.0;
    QTest::newRow("unreadable start") << "one"
                                      << "3" << -1.0 << -1.0;
    QTest::newRow("untrimmed") << ""
                               << "" << -1.0 << -1.0;
}

void TestAvCommands::trimmedLength()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, input_seconds);
    QFETCH(double, length);
    ConversionOptions options;
    options.start_time = start;
    options.end_time = end;
    const std::optional<double> computed =
        trim_length_seconds(options, input_seconds < 0.0 ? std::nullopt : std::optional<double>(input_seconds));
    QCOMPARE(computed.has_value(), length >= 0.0);
    if (computed) {
        QCOMPARE(*computed, length);
    }
}

void TestAvCommands::progressOfTrimmedJobs_data()
{
    QTest::addColumn<QString>("job");  // convert, background or compress
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("percent");
    // The whole input is 10 minutes long; 5 s of output are written.
    QTest::newRow("convert, both ends") << "convert"
                                        << "start_time=00:01:00;end_time=00:01:10" << 50;
    QTest::newRow("convert, start only") << "convert"
                                         << "start_time=580" << 25;
    QTest::newRow("onto a picture, end only") << "background"
                                              << "audio_bg_mode=custom;audio_bg_path=BG.png;end_time=20" << 25;
    QTest::newRow("compress, both ends") << "compress"
                                         << "start_time=1:00;end_time=1:10" << 50;
    QTest::newRow("untrimmed") << "convert"
                               << "" << 0;
}

void TestAvCommands::progressOfTrimmedJobs()
{
    QFETCH(QString, job);
    QFETCH(QString, options);
    QFETCH(int, percent);
    options.replace(QStringLiteral("BG."), file(QStringLiteral("bg.")));
    // The Duration line gives the input length and the "time=" line the one progress report, ended
    // by "\r".
    const QString stderr_text = QStringLiteral("  Duration: 00:10:00.00, start: 0.000000, bitrate: 128 kb/s\n"
                                               "size=1kB time=00:00:05.00 bitrate=1.0kbits/s speed=1x\r");
    // escaped() keeps the text's line breaks from splitting the rule across lines of the rules
    // file.
    _fake->setRules({{QString(), QStringLiteral("stderr=") + testing::FakeFfmpeg::escaped(stderr_text)}});
    // Shared so the list outlives the callback copy held by the tracker; exactly one report is
    // expected.
    auto reports = std::make_shared<QList<int>>();
    const auto tracker =
        std::make_shared<JobTracker>([reports](int value, const QString &) { reports->append(value); });
    // The compress job passes its trim options separately; the other two jobs take convert_file's
    // own settings.
    const JobResult result = job == QLatin1String("compress")
        ? compress_file(file(QStringLiteral("song.mp3")), 50, QString(), tracker, _settings, optionsFrom(options))
        : convert_file(file(job == QLatin1String("convert") ? QStringLiteral("clip.mp4") : QStringLiteral("song.mp3")),
                       job == QLatin1String("convert") ? QStringLiteral("ogg") : QStringLiteral("mkv"),
                       optionsFrom(options), QString(), tracker);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(*reports, QList<int> {percent});
}

void TestAvCommands::earlierOutputSurvivesFailureAndCancel_data()
{
    QTest::addColumn<QStringList>("rule");
    QTest::addColumn<QString>("message");
    const QString progress = QStringLiteral("stderr=")
        + testing::FakeFfmpeg::escaped(QStringLiteral("  Duration: 00:00:10.00, bitrate: 1 kb/s\ntime=00:00:01.00\r"));
    // With create=1 and exit 1 but no stderr, the message is "FFmpeg error: " with nothing after
    // it.
    QTest::newRow("failure halfway") << QStringList {QString(), QStringLiteral("create=1"), QStringLiteral("exit=1")}
                                     << "FFmpeg error: ";
    QTest::newRow("cancel while writing")
        << QStringList {QString(), QStringLiteral("create=1"), progress, QStringLiteral("hang=1")}
        << "Cancelled by user.";
    // "-loop 1" matches only the conversion onto the extracted cover, so the second rule below
    // serves the extraction.
    QTest::newRow("album art, cancel while writing")
        << QStringList {QStringLiteral("-loop 1"), QStringLiteral("create=1"), progress, QStringLiteral("hang=1")}
        << "Cancelled by user.";
}

void TestAvCommands::earlierOutputSurvivesFailureAndCancel()
{
    QFETCH(QStringList, rule);
    QFETCH(QString, message);
    const QString output = file(QStringLiteral("song.mp4"));
    QFile earlier(output);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier run");
    earlier.close();
    // The row's rule comes first so it wins; rows with an empty match use no cover, so no
    // extraction runs for their rule to catch.
    _fake->setRules({rule, {QStringLiteral("-vcodec copy"), QStringLiteral("create=1")}});
    // Cancels at the first progress report, once FFmpeg has begun to write.
    auto self = std::make_shared<std::weak_ptr<JobTracker>>();
    const auto tracker = std::make_shared<JobTracker>([self](int, const QString &) {
        if (const auto tracker = self->lock()) {
            tracker->cancel();
        }
    });
    *self = tracker;
    const ConversionOptions options =
        optionsFrom(rule.first().isEmpty() ? QString() : QStringLiteral("audio_bg_mode=album"));
    const JobResult result =
        convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mp4"), options, QString(), tracker);
    QCOMPARE(result.message, message);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // The fake wrote only the temporary name, so the earlier output must be unchanged.
    QCOMPARE(earlier.readAll(), QByteArray("earlier run"));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

void TestAvCommands::cancelledJobSparesItsRerunsOutput()
{
    // The first job hangs while writing until it is cancelled; its re-run meanwhile finishes
    // the same output. The first job's late clean-up must leave the re-run's file alone.
    _fake->setRules({{QStringLiteral("volume=0.5"), QStringLiteral("create=1"), QStringLiteral("hang=1")},
                     {QString(), QStringLiteral("create=1")}});
    const QString output = file(QStringLiteral("song.ogg"));
    const auto first_tracker = std::make_shared<JobTracker>();
    // The first job runs on a pool thread so this thread can start the re-run while it hangs.
    auto first = QtConcurrent::run([this, first_tracker] {
        return convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("ogg"),
                            optionsFrom(QStringLiteral("volume=0.5")), QString(), first_tracker);
    });
    // Waits up to 10 s until the first job's FFmpeg run is logged, so the re-run begins while it
    // is hanging.
    QTRY_COMPARE_WITH_TIMEOUT(_fake->calls().size(), 1, 10000);
    const JobResult rerun = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("ogg"));
    QCOMPARE(rerun.message, output);
    first_tracker->cancel();
    first.waitForFinished();
    QCOMPARE(first.result().message, QStringLiteral("Cancelled by user."));
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The re-run's finished file must still be in place after the first job is cancelled.
    QCOMPARE(written.readAll(), QByteArray("partial output"));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

VELMORA_TEST_GUILESS_MAIN(TestAvCommands)
#include "tst_avcommands.moc"
