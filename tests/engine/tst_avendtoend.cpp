/*
 * End-to-end tests that run the engine's convert, compress, split, join and watermark calls on
 * real media made with FFmpeg, then check the results with ffprobe. initTestCase builds every
 * input file in one shared temporary folder before any test runs. Outputs land next to their
 * inputs, and later checks of the whole folder see files from earlier tests. The helpers probe
 * stream kinds and durations, list leftover "*.part-*" files and checksum drawtext frames, so each
 * test can compare what FFmpeg actually wrote.
 */
#include "engine/enginesettings.h"
#include "engine/engine.h"
#include "engine/av/avcommands.h"
#include "engine/av/watermarkfont.h"
#include "engine/av/wholefilecommands.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// "codec_type,..." of every stream, as ffprobe lists them.
QString streamKinds(const QString &path)
{
    // Asks ffprobe for only errors plus one CSV line per stream with no section prefix. The
    // newlines are joined with commas, so a file with a video stream followed by an audio stream
    // gives "video,audio". If ffprobe is missing or prints nothing, the result is an empty string.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().replace(QLatin1Char('\n'), QLatin1Char(','));
}

double durationOf(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble();
}

// The temporary files ("*.part-*") left in folder.
QStringList leftovers(const QString &folder)
{
    // Hidden is included so dot-prefixed partial files count as well. Only the folder itself is
    // searched, not its subfolders.
    return QDir(folder).entryList({QStringLiteral("*.part-*")}, QDir::Files | QDir::Hidden);
}

// Returns an empty array when the file can't be opened, so a missing output fails the caller's
// comparison rather than aborting the test.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The last frame's checksum of a drawtext filter on a black frame.
QByteArray drawnFrame(const QString &drawtext_options)
{
    // Renders a 0.1 s black 320x80 source through the given drawtext options and writes one
    // framemd5 line per frame to stdout. trimmed() drops the final newline, so the last split
    // element is the last frame's checksum and not an empty string.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("color=c=black:s=320x80:d=0.1"),
                  QStringLiteral("-filter_complex"),
                  QStringLiteral("[0:v]drawtext=") + drawtext_options + QStringLiteral("[o]"), QStringLiteral("-map"),
                  QStringLiteral("[o]"), QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")});
    ffmpeg.waitForFinished(30000);
    const QList<QByteArray> lines = ffmpeg.readAllStandardOutput().trimmed().split('\n');
    // A failed filter, for example a bad escape or an unreadable font, gives a non-zero exit and
    // an empty result, which the caller rejects.
    return ffmpeg.exitCode() == 0 ? lines.last() : QByteArray();
}

}  // namespace

// Qt runs the private slots in declaration order, all against the one folder held in _dir.
class TestAvEndToEnd final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void videoToAudioAndWebm();
    void audioOntoPictures();
    void audioOverAPictureEndsWithTheAudio_data();
    void audioOverAPictureEndsWithTheAudio();
    void compressSplitAndJoin();
    void watermarkTextIsDrawnLiterally();
    void cancelMidRunKeepsEarlierOutput();
    void trimmedOutputsSpanExactly_data();
    void trimmedOutputsSpanExactly();

private:
    // Only builds a path inside the temporary folder; the file need not exist yet.
    QString file(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
};

void TestAvEndToEnd::initTestCase()
{
    // Shared by clip.mp4 and silent.mp4, so both hold 2 s of 160x120 video at 10 frames per
    // second.
    const QString clip_source = QStringLiteral("testsrc=size=160x120:rate=10:duration=2");
    // -shortest stops the clip at the shorter of the video and the sine tone, both 2 s here.
    QVERIFY(testing::makeWithFfmpeg(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), clip_source, QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=2"), QStringLiteral("-shortest"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
         QStringLiteral("-c:a"), QStringLiteral("aac"), file(QStringLiteral("clip.mp4"))}));
    // A second input with the same streams, so join_files has two compatible parts.
    QVERIFY(QFile::copy(file(QStringLiteral("clip.mp4")), file(QStringLiteral("clip two.mp4"))));
    // Same video as clip.mp4 but with no audio stream, which split_video's failure case needs.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), clip_source,
                                     QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                     file(QStringLiteral("silent.mp4"))}));
    // 2 s of tone plus one red frame stored as an attached_pic cover in ID3v2.3 tags; album mode
    // uses this cover as the picture.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("sine=duration=2"),
                                     QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("color=c=red:s=64x64:d=1"),
                                     QStringLiteral("-map"),
                                     QStringLiteral("0"),
                                     QStringLiteral("-map"),
                                     QStringLiteral("1"),
                                     QStringLiteral("-frames:v"),
                                     QStringLiteral("1"),
                                     QStringLiteral("-c:v"),
                                     QStringLiteral("mjpeg"),
                                     QStringLiteral("-disposition:v"),
                                     QStringLiteral("attached_pic"),
                                     QStringLiteral("-id3v2_version"),
                                     QStringLiteral("3"),
                                     file(QStringLiteral("song.mp3"))}));
    // The same layout as song.mp3, but 3 s long with a green cover, so the result's length shows
    // where the looping cover was cut.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("sine=frequency=440:duration=3"),
                                     QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("color=c=green:s=96x96:d=1"),
                                     QStringLiteral("-map"),
                                     QStringLiteral("0"),
                                     QStringLiteral("-map"),
                                     QStringLiteral("1"),
                                     QStringLiteral("-frames:v"),
                                     QStringLiteral("1"),
                                     QStringLiteral("-c:v"),
                                     QStringLiteral("mjpeg"),
                                     QStringLiteral("-disposition:v"),
                                     QStringLiteral("attached_pic"),
                                     QStringLiteral("-id3v2_version"),
                                     QStringLiteral("3"),
                                     file(QStringLiteral("tone3.mp3"))}));
    // Five frames over 1 s, a moving background shorter than any of the audio files.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("testsrc=size=64x48:rate=5:duration=1"),
                                     file(QStringLiteral("anim.gif"))}));
    // 60 s of 320x240 at 25 frames per second, so its conversion runs long enough to be cancelled
    // during a progress report.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("testsrc=size=320x240:rate=25:duration=60"), QStringLiteral("-c:v"),
                                     QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("10"),
                                     file(QStringLiteral("long.avi"))}));
    // 6 s of video and audio; at 10 frames per second one frame is 0.1 s, which sets the trim
    // tolerance.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("testsrc=size=160x120:rate=10:duration=6"), QStringLiteral("-f"),
                                     QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=6"),
                                     QStringLiteral("-shortest"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                     QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                                     QStringLiteral("aac"), file(QStringLiteral("six.mp4"))}));
    // 6 s of audio with no cover picture.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("sine=duration=6"), file(QStringLiteral("tone.wav"))}));
    // A single-frame still picture, used as a custom background.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("color=c=blue:s=64x48"), QStringLiteral("-frames:v"),
                                     QStringLiteral("1"), file(QStringLiteral("blue.png"))}));
}

void TestAvEndToEnd::videoToAudioAndWebm()
{
    // On success the message carries the output path: the input's name with the target extension,
    // in the same folder. The upper-case "MP3" still yields a lower-case .mp3.
    const JobResult mp3 = convert_file(file(QStringLiteral("clip.mp4")), QStringLiteral("MP3"));
    QCOMPARE(mp3.message, file(QStringLiteral("clip.mp3")));
    QCOMPARE(streamKinds(mp3.message), QStringLiteral("audio"));

    const JobResult webm = convert_file(file(QStringLiteral("clip.mp4")), QStringLiteral("WEBM"));
    QVERIFY2(webm.success, qPrintable(webm.message));
    QCOMPARE(streamKinds(webm.message), QStringLiteral("video,audio"));
}

void TestAvEndToEnd::audioOntoPictures()
{
    // Built as the window builds them (a fresh item is in album mode).
    FileItem item;
    // A default FileItem turned into ConversionOptions the same way the window does it; this uses
    // the audio's own cover.
    const ConversionOptions album = build_options(item);
    const JobResult over_art = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mp4"), album);
    QVERIFY2(over_art.success, qPrintable(over_art.message));
    QCOMPARE(streamKinds(over_art.message), QStringLiteral("video,audio"));
    // A successful run must leave no partial files behind.
    QCOMPARE(leftovers(_dir.path()), QStringList());

    // In custom mode the background comes from audio_bg_path instead of the cover.
    item.audio_bg_mode = QStringLiteral("custom");
    item.audio_bg_path = file(QStringLiteral("anim.gif"));
    const ConversionOptions custom = build_options(item);
    const JobResult over_gif = convert_file(file(QStringLiteral("song.mp3")), QStringLiteral("mkv"), custom);
    QVERIFY2(over_gif.success, qPrintable(over_gif.message));
    QCOMPARE(streamKinds(over_gif.message), QStringLiteral("video,audio"));

    // An audio file without a cover picture.
    QVERIFY(convert_file(file(QStringLiteral("clip.mp4")), QStringLiteral("wav")).success);
    // clip.wav came from clip.mp4 and carries no cover, so album mode fails with this exact
    // message.
    const JobResult no_art = convert_file(file(QStringLiteral("clip.wav")), QStringLiteral("mov"), album);
    QCOMPARE(no_art.message, QStringLiteral("No album art found in this audio file."));
    // The failed run must also clean up its partial file.
    QCOMPARE(leftovers(_dir.path()), QStringList());
}

void TestAvEndToEnd::audioOverAPictureEndsWithTheAudio_data()
{
    QTest::addColumn<QString>("background");  // empty: the audio's own cover
    QTest::addColumn<QString>("target");
    // An empty background leaves the item in its default album mode.
    QTest::newRow("own cover") << ""
                               << "mp4";
    QTest::newRow("still picture") << "blue.png"
                                   << "mkv";
    QTest::newRow("animated picture") << "anim.gif"
                                      << "mov";
}

// tone3.mp3: 3 s of audio with a cover picture. The picture loops for as long as FFmpeg lets
// it, so the video must be cut where the audio ends.
void TestAvEndToEnd::audioOverAPictureEndsWithTheAudio()
{
    QFETCH(QString, background);
    QFETCH(QString, target);
    FileItem item;
    if (!background.isEmpty()) {
        item.audio_bg_mode = QStringLiteral("custom");
        item.audio_bg_path = file(background);
    }
    // The audio comes from tone3.mp3 and the picture comes from its cover, blue.png or anim.gif,
    // depending on the row.
    const JobResult result = convert_file(file(QStringLiteral("tone3.mp3")), target, build_options(item));
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(streamKinds(result.message), QStringLiteral("video,audio"));
    // The result is compared with the source's own measured duration rather than a fixed 3 s,
    // allowing 0.1 s either way.
    const double measured = durationOf(result.message);
    QVERIFY2(qAbs(measured - durationOf(file(QStringLiteral("tone3.mp3")))) <= 0.1,
             qPrintable(QString::number(measured)));
}

void TestAvEndToEnd::compressSplitAndJoin()
{
    // The output gets a "_compressed" suffix and must keep both the video and the audio stream.
    const JobResult compressed = compress_file(file(QStringLiteral("clip.mp4")), 50);
    QCOMPARE(compressed.message, file(QStringLiteral("clip_compressed.mp4")));
    QCOMPARE(streamKinds(compressed.message), QStringLiteral("video,audio"));

    // With "gif" the video part is written as GIF and the audio part as MP3. The message joins
    // both paths with "||", video first.
    const JobResult split = split_video(file(QStringLiteral("clip.mp4")), QString(), QStringLiteral("gif"));
    QCOMPARE(split.message,
             file(QStringLiteral("clip_video.gif")) + QStringLiteral("||") + file(QStringLiteral("clip_audio.mp3")));
    QCOMPARE(streamKinds(file(QStringLiteral("clip_audio.mp3"))), QStringLiteral("audio"));

    // silent.mp4 has no audio, so the audio half fails and the message starts with the FFmpeg
    // error prefix.
    const JobResult no_audio = split_video(file(QStringLiteral("silent.mp4")));
    QVERIFY(no_audio.message.startsWith(QLatin1String("Audio split failed: FFmpeg error: ")));
    // Both parts or neither.
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("silent_video.mp4"))));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("silent_audio.mp3"))));

    const QStringList inputs {file(QStringLiteral("clip.mp4")), file(QStringLiteral("clip two.mp4"))};
    // Two 2 s clips give about 4 s; the check only needs more than 3.5 s, so a short seam at the
    // joins is allowed.
    const JobResult joined = join_files(inputs, file(QStringLiteral("joined_120000.mkv")));
    QCOMPARE(joined.message, file(QStringLiteral("joined_120000.mkv")));
    QVERIFY(durationOf(joined.message) > 3.5);
    // Checked after the join, so any partial file from the earlier steps in this test also fails
    // it.
    QCOMPARE(leftovers(_dir.path()), QStringList());

    const JobResult marked =
        join_files(inputs, file(QStringLiteral("marked.mp4")), nullptr, QStringLiteral("It's 12:30, 100% %{pts} \\o/"));
    QVERIFY2(marked.success, qPrintable(marked.message));
    // A successful watermarked join reports an empty message, unlike the plain join above, which
    // returns the output path.
    QVERIFY(marked.message.isEmpty());
    QCOMPARE(streamKinds(file(QStringLiteral("marked.mp4"))), QStringLiteral("video,audio"));
}

void TestAvEndToEnd::watermarkTextIsDrawnLiterally()
{
    // The escaped text must draw exactly what a text file read without expansion draws.
    const QString font = filter_graph_value(watermark_font_file(QStringLiteral("arial")));
    // Each string holds characters that drawtext's expansion or the filter-graph parser treat
    // specially: quotes, percent, backslashes, commas, semicolons, brackets, equals and colons.
    for (const QString &text :
         {QStringLiteral("it's here"), QStringLiteral("100% sure"), QStringLiteral("%{pts} and %{n}"),
          QStringLiteral("C:\\path\\'quoted'"), QStringLiteral("a,b;[c]=d:e")}) {
        // The same file is reused on each pass; Truncate removes the previous, possibly longer,
        // text.
        const QString text_file = file(QStringLiteral("watermark.txt"));
        QFile written(text_file);
        QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(text.toUtf8());
        written.close();
        // The reference reads the text from a file with expansion=none, so only the file path goes
        // through the filter-graph escaping, not the text itself.
        const QByteArray expected =
            drawnFrame(QStringLiteral("textfile=") + filter_graph_value(text_file)
                       + QStringLiteral(":expansion=none:fontsize=24:fontcolor=white:fontfile=") + font);
        const QByteArray drawn =
            drawnFrame(QStringLiteral("text=") + filter_graph_value(text)
                       + QStringLiteral(":expansion=none:fontsize=24:fontcolor=white:fontfile=") + font);
        // Rules out both renders failing and the test passing because two empty checksums are
        // equal.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(drawn, expected);
    }
}

void TestAvEndToEnd::cancelMidRunKeepsEarlierOutput()
{
    // An earlier run's output; the new run cancels itself at a progress report once FFmpeg
    // has begun writing its file.
    const QString output = file(QStringLiteral("long.mkv"));
    QFile earlier(output);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier run");
    earlier.close();
    const QString folder = _dir.path();
    // The callback needs its own tracker, which doesn't exist yet when the callback is built. A
    // weak_ptr filled in afterwards reaches it without a shared_ptr cycle that would keep the
    // tracker alive forever.
    auto self = std::make_shared<std::weak_ptr<JobTracker>>();
    // The progress values are ignored. The callback cancels only once a partial file exists and
    // holds more than zero bytes, so FFmpeg has really begun writing.
    const auto tracker = std::make_shared<JobTracker>([self, folder](int, const QString &) {
        // lock() returns null until the assignment below runs, and again once the tracker is gone;
        // then nothing is cancelled.
        const auto tracker = self->lock();
        const QStringList writing = leftovers(folder);
        if (tracker && !writing.isEmpty() && QFileInfo(QDir(folder).filePath(writing.first())).size() > 0) {
            tracker->cancel();
        }
    });
    *self = tracker;
    const JobResult result =
        convert_file(file(QStringLiteral("long.avi")), QStringLiteral("mkv"), {}, QString(), tracker);
    // The run reports cancellation instead of an output path.
    QCOMPARE(result.message, QStringLiteral("Cancelled by user."));
    QVERIFY(tracker->cancelled());
    // The cancelled run wrote only to a partial file, so the earlier long.mkv keeps its bytes.
    QCOMPARE(contentOf(output), QByteArray("earlier run"));
    // The partial file from the cancelled run must be removed as well.
    QCOMPARE(leftovers(_dir.path()), QStringList());
}

void TestAvEndToEnd::trimmedOutputsSpanExactly_data()
{
    QTest::addColumn<QString>("input");  // six.mp4: 6 s of video and audio; tone.wav: 6 s of audio
    QTest::addColumn<QString>("target");  // "compressed": compress_file
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("seconds");
    // Within a video frame (0.1 s at 10 frames per second) and an audio frame's priming.
    QTest::newRow("video to audio, both ends") << "six.mp4"
                                               << "mp3"
                                               << "00:00:01"
                                               << "00:00:03" << 2.0;
    QTest::newRow("video, start only") << "six.mp4"
                                       << "mkv"
                                       << "00:00:04"
                                       << "" << 2.0;
    QTest::newRow("audio, end only") << "tone.wav"
                                     << "ogg"
                                     << ""
                                     << "2.5" << 2.5;
    QTest::newRow("audio, fractions") << "tone.wav"
                                      << "flac"
                                      << "1.25"
                                      << "00:00:04.5" << 3.25;
    // Plain second counts work as well as hh:mm:ss; 1 to 3 gives 2 s.
    QTest::newRow("compress, both ends") << "six.mp4"
                                         << "compressed"
                                         << "1"
                                         << "3" << 2.0;
    QTest::newRow("audio onto a picture, both ends") << "tone.wav"
                                                     << "mp4"
                                                     << "00:00:01"
                                                     << "00:00:03" << 2.0;
    QTest::newRow("audio onto a picture, end only") << "tone.wav"
                                                    << "mov"
                                                    << ""
                                                    << "2.5" << 2.5;
    QTest::newRow("audio onto a picture, start only") << "tone.wav"
                                                      << "mkv"
                                                      << "00:00:04"
                                                      << "" << 2.0;
}

void TestAvEndToEnd::trimmedOutputsSpanExactly()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, seconds);
    ConversionOptions options;
    options.start_time = start;
    options.end_time = end;
    // tone.wav has no cover, so album mode would fail here as it did for clip.wav. Audio going to
    // a video target gets blue.png as a custom background instead.
    if (input == QLatin1String("tone.wav") && is_video_format(target)) {
        options.audio_bg_mode = QStringLiteral("custom");
        options.audio_bg_path = file(QStringLiteral("blue.png"));
    }
    // The "compressed" row sends the same trim options through compress_file as its last argument.
    const JobResult result = target == QLatin1String("compressed")
        ? compress_file(file(input), 50, QString(), nullptr, {}, options)
        : convert_file(file(input), target, options);
    QVERIFY2(result.success, qPrintable(result.message));
    const double measured = durationOf(result.message);
    // For example, "audio, fractions" trims 1.25 to 4.5 s, which gives 3.25 s, so any measurement
    // from 3.13 to 3.37 passes. A start-only trim of 6 s at 4 s leaves 2.0 s.
    QVERIFY2(qAbs(measured - seconds) <= 0.12, qPrintable(QString::number(measured)));
}

VELMORA_TEST_GUILESS_MAIN(TestAvEndToEnd)
#include "tst_avendtoend.moc"
