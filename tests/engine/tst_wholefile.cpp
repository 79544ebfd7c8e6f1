/*
 * Checks the engine's whole-file jobs (compression, splitting into video and audio parts, joining
 * with or without a watermark) by running them against a fake FFmpeg that records each command
 * line and acts on per-test rules. Each rule is a match text followed by actions, such as creating
 * the output, exiting with a code or writing stderr. Every test starts from the same placeholder
 * inputs in one temporary folder, and most checks compare the recorded calls after withFinalPaths
 * maps temporary output paths back to the final ones. Beyond the command lines, the tests hold the
 * jobs to one contract: an earlier output survives a failed or refused run, no temporary file is
 * left behind, and an output claimed by another job of the same batch is refused.
 */
#include "engine/enginesettings.h"
#include "engine/engine.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/av/watermarkfont.h"
#include "engine/av/wholefilecommands.h"
#include "engine/jobs/outputclaims.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

QStringList words(const QString &text)
{
    // Splits a command written as one string into words; the IN and OUT placeholders are replaced
    // only after splitting, so folder paths with blanks stay single words.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void writeFile(const QString &path, const QByteArray &content = "media")
{
    // QVERIFY only returns from this helper on failure, so the calling test goes on and is
    // reported as failed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class TestWholeFile final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void qualityMapping_data();
    void qualityMapping();
    void compressCommands_data();
    void compressCommands();
    void compressFailures();
    void refusedInputKeepsExistingOutput();
    void compressKeepsTheOriginalWhenNoSmaller_data();
    void compressKeepsTheOriginalWhenNoSmaller();
    void splitCommands_data();
    void splitCommands();
    void splitWritesBothPartsOrNeither_data();
    void splitWritesBothPartsOrNeither();
    void splitRefusesExistingOutputs();
    void splitRefusesAnythingButAVideo_data();
    void splitRefusesAnythingButAVideo();
    void batchNeverWritesOneOutputTwice();
    void joinListText();
    void joinByCopy();
    void filterGraphValues_data();
    void filterGraphValues();
    void joinWithWatermark_data();
    void joinWithWatermark();
    void joinRefusals();

private:
    // Path of name inside the temporary folder that every test shares for the whole run.
    QString file(const QString &name) const { return _dir.filePath(name); }

    // Made once in initTestCase and reset before each test, so recorded calls and rules never
    // carry over between tests.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    QTemporaryDir _dir;
    EngineSettings _settings;
};

void TestWholeFile::initTestCase()
{
    // One fake for the whole run; isValid must hold before any test relies on its recording.
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestWholeFile::init()
{
    // Clears the rules and recorded calls, restores default settings (a test may have changed
    // overwrite or the watermark values), and refills the folder with the five placeholder inputs.
    _fake->reset();
    _settings = EngineSettings();
    // Every test starts from the inputs alone: no output of an earlier test counts as "earlier".
    QDir folder(_dir.path());
    // Hidden files are removed as well, so nothing a job wrote in an earlier test is left in the
    // folder.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QVERIFY(folder.remove(name));
    }
    for (const char *name : {"movie.mp4", "talk.wav", "notes.txt", "a.mp4", "b.mkv"}) {
        writeFile(file(QString::fromUtf8(name)));
    }
}

void TestWholeFile::qualityMapping_data()
{
    // CRF falls from 51 to 6 and the audio bitrate rises from 32 to 320 kbps as quality goes from
    // 1 to 100. The rows fit straight lines cut down to whole numbers: at quality 50, 51 −
    // 49·45/99 ≈ 28.7 gives 28, and 32 + 49·288/99 ≈ 174.5 gives 174.
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("crf");
    QTest::addColumn<int>("kbps");
    QTest::newRow("1") << 1 << 51 << 32;
    QTest::newRow("10") << 10 << 46 << 58;
    QTest::newRow("50") << 50 << 28 << 174;
    QTest::newRow("80") << 80 << 15 << 261;
    QTest::newRow("89") << 89 << 11 << 288;
    QTest::newRow("90") << 90 << 10 << 290;
    QTest::newRow("100") << 100 << 6 << 320;
}

void TestWholeFile::qualityMapping()
{
    QFETCH(int, quality);
    QFETCH(int, crf);
    QFETCH(int, kbps);
    QCOMPARE(crf_for_quality(quality), crf);
    QCOMPARE(audio_kbps_for_quality(quality), kbps);
}

void TestWholeFile::compressCommands_data()
{
    // IN and OUT stand for the input and the final output path. Video is encoded with libx264 at
    // the CRF for the quality, while wav only gets an audio bitrate. Trim times go before -i as
    // -ss and -to, each one only when it is set, as the end only row shows.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("video at 80") << "movie.mp4" << 80 << ""
                                 << ""
                                 << "movie_compressed.mp4"
                                 << "-y -i IN -vcodec libx264 -crf 15 -preset faster -pix_fmt yuv420p OUT";
    QTest::newRow("trimmed video")
        << "movie.mp4" << 100 << "00:00:10"
        << "00:00:20"
        << "movie_compressed.mp4"
        << "-y -ss 00:00:10 -to 00:00:20 -i IN -vcodec libx264 -crf 6 -preset faster -pix_fmt yuv420p OUT";
    QTest::newRow("end only") << "talk.wav" << 50 << ""
                              << "1.5"
                              << "talk_compressed.wav"
                              << "-y -to 1.5 -i IN -b:a 174k OUT";
    QTest::newRow("wav at 10") << "talk.wav" << 10 << ""
                               << ""
                               << "talk_compressed.wav"
                               << "-y -i IN -b:a 58k OUT";
}

void TestWholeFile::compressCommands()
{
    QFETCH(QString, input);
    QFETCH(int, quality);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, output);
    QFETCH(QString, arguments);
    ConversionOptions options;
    options.start_time = start;
    options.end_time = end;
    options.bitrate = QStringLiteral("64k");  // not read by compression
    // An empty output folder puts the result beside the input, with _compressed before the
    // extension, and a successful run returns that path as its message.
    const JobResult result = compress_file(file(input), quality, QString(), nullptr, _settings, options);
    QCOMPARE(result.message, file(output));
    QStringList expected = words(QStringLiteral("ffmpeg ") + arguments);
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), file(input));
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), file(output));
    QCOMPARE(_fake->calls().size(), 1);
    // The last word of the recorded call is a temporary path tied to the output rather than the
    // output itself; the run writes there and the job then moves the result into place.
    QVERIFY(testing::FakeFfmpeg::isTemporaryFor(_fake->calls().first().last(), file(output)));
    QCOMPARE(testing::FakeFfmpeg::withFinalPaths(_fake->calls().first(), {file(output)}), expected);
}

void TestWholeFile::compressFailures()
{
    // An empty match applies to every call; the stderr text follows both prefixes, and the escaped
    // \n in the rule becomes a real newline in the message.
    _fake->setRules({{QString(), QStringLiteral("exit=1"), QStringLiteral("stderr=bad\\n")}});
    QCOMPARE(compress_file(file(QStringLiteral("movie.mp4")), 80).message,
             QStringLiteral("FFmpeg Error: FFmpeg error: bad\n"));

    const auto tracker = std::make_shared<JobTracker>();
    // A tracker cancelled before the job starts makes the job end with the cancel message; the
    // failing rule is cleared first, so cancellation alone explains the result.
    tracker->cancel();
    _fake->setRules({});
    QCOMPARE(compress_file(file(QStringLiteral("talk.wav")), 80, QString(), tracker).message,
             QStringLiteral("FFmpeg Error: Cancelled by user."));
    // Support is decided by the extension, and .txt is refused with its name in the message.
    QCOMPARE(compress_file(file(QStringLiteral("notes.txt")), 80).message,
             QStringLiteral("Unsupported format for compression: .txt"));

    ConversionOptions backwards;
    backwards.start_time = QStringLiteral("00:00:20");
    backwards.end_time = QStringLiteral("00:00:10");
    QCOMPARE(compress_file(file(QStringLiteral("movie.mp4")), 80, QString(), nullptr, _settings, backwards).message,
             QStringLiteral("Compression Error: The trim end time must be later than the start time."));

    // An existing output with overwrite off skips the job before any run.
    writeFile(file(QStringLiteral("movie_compressed.mp4")), "old");
    _settings.overwrite = false;
    QCOMPARE(compress_file(file(QStringLiteral("movie.mp4")), 80, QString(), nullptr, _settings).message,
             QStringLiteral("File already exists. Skipping..."));
    // With overwriting on, the old output stays until a new one replaces it: a run that fails
    // after writing leaves it as it was.
    _fake->setRules({{QString(), QStringLiteral("create=1"), QStringLiteral("exit=1")}});
    _settings.overwrite = true;
    QVERIFY(!compress_file(file(QStringLiteral("movie.mp4")), 80, QString(), nullptr, _settings).success);
    QFile old_output(file(QStringLiteral("movie_compressed.mp4")));
    QVERIFY(old_output.open(QIODevice::ReadOnly));
    QCOMPARE(old_output.readAll(), QByteArray("old"));
    // The input is still present and leftovers reports no temporary file beside it.
    QVERIFY(QFileInfo::exists(file(QStringLiteral("movie.mp4"))));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());

    // An output folder below a plain file cannot be created, and that surfaces as a compression
    // error rather than an FFmpeg one.
    const QString blocked = file(QStringLiteral("plain-file"));
    writeFile(blocked);
    QVERIFY(compress_file(file(QStringLiteral("movie.mp4")), 80, blocked + QStringLiteral("/sub"))
                .message.startsWith(QLatin1String("Compression Error: ")));
}

void TestWholeFile::refusedInputKeepsExistingOutput()
{
    // The unsupported input is refused before the existing output of that name is touched.
    writeFile(file(QStringLiteral("notes_compressed.txt")), "keep me");
    QVERIFY(!compress_file(file(QStringLiteral("notes.txt")), 80, QString(), nullptr, _settings).success);
    QVERIFY(QFileInfo::exists(file(QStringLiteral("notes_compressed.txt"))));
}

void TestWholeFile::compressKeepsTheOriginalWhenNoSmaller_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("written");  // FFmpeg writes "partial output" (14 bytes); else nothing
    QTest::addColumn<QString>("end");  // the trim's end
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("kept");

    // Sizes are compared in bytes: 5 bytes in against 14 written keeps the original, and equal
    // sizes keep it too. Without create the fake writes nothing, and that empty output counts as
    // smaller. A trimmed run keeps what was written even when it is larger.
    QTest::newRow("smaller: as written") << QByteArray("media") << false << "" << QByteArray() << false;
    QTest::newRow("larger: the original") << QByteArray("media") << true << "" << QByteArray("media") << true;
    QTest::newRow("as large: the original")
        << QByteArray("fourteen bytes") << true << "" << QByteArray("fourteen bytes") << true;
    QTest::newRow("trimmed and larger: as written")
        << QByteArray("media") << true << "1" << QByteArray("partial output") << false;
}

// An output that gained nothing is replaced by a copy of the input, moved into place as any
// output: an earlier output is replaced whole, the input is only read, nothing is left
// beside them. A trimmed output keeps what the user cut.
void TestWholeFile::compressKeepsTheOriginalWhenNoSmaller()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, written);
    QFETCH(QString, end);
    QFETCH(QByteArray, output);
    QFETCH(bool, kept);
    writeFile(file(QStringLiteral("movie.mp4")), input);
    // An earlier output is present in every row, so each row also checks that the earlier output
    // is replaced whole.
    writeFile(file(QStringLiteral("movie_compressed.mp4")), "an earlier output");
    _settings.overwrite = true;
    if (written) {
        _fake->setRules({{QString(), QStringLiteral("create=1")}});
    }
    ConversionOptions options;
    options.end_time = end;

    const JobResult result =
        compress_file(file(QStringLiteral("movie.mp4")), 80, QString(), nullptr, _settings, options);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, file(QStringLiteral("movie_compressed.mp4")));
    QCOMPARE(result.kept_original, kept);
    // Both sizes are the bytes on disk, so when the original is kept output_bytes equals the
    // input's size.
    QCOMPARE(result.input_bytes, qint64(input.size()));
    QCOMPARE(result.output_bytes, qint64(output.size()));
    QFile compressed(file(QStringLiteral("movie_compressed.mp4")));
    QVERIFY(compressed.open(QIODevice::ReadOnly));
    QCOMPARE(compressed.readAll(), output);
    QFile original(file(QStringLiteral("movie.mp4")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), input);
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

void TestWholeFile::splitCommands_data()
{
    // The video part drops audio with -an and copies the stream, except GIF, which is re-encoded
    // at 10 fps, 480 pixels wide with the height kept in proportion, looping. The audio part drops
    // video with -vn and uses 192k mp3, or PCM for WAV. Format names ignore case, and an unknown
    // audio format such as flac falls back to mp3.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("audio_format");
    QTest::addColumn<QString>("video_output");
    QTest::addColumn<QString>("video_arguments");
    QTest::addColumn<QString>("audio_output");
    QTest::addColumn<QString>("audio_arguments");
    QTest::newRow("mp4") << "mp4"
                         << "mp3"
                         << "movie_video.mp4"
                         << "-y -i IN -an -c:v copy OUT"
                         << "movie_audio.mp3"
                         << "-y -i IN -vn -ab 192k OUT";
    QTest::newRow("gif") << "GIF"
                         << "mp3"
                         << "movie_video.gif"
                         << "-y -i IN -an -vf fps=10,scale=480:-1:flags=lanczos -loop 0 OUT"
                         << "movie_audio.mp3"
                         << "-y -i IN -vn -ab 192k OUT";
    QTest::newRow("wav audio") << "mp4"
                               << "WAV"
                               << "movie_video.mp4"
                               << "-y -i IN -an -c:v copy OUT"
                               << "movie_audio.wav"
                               << "-y -i IN -vn -c:a pcm_s16le OUT";
    QTest::newRow("unknown audio format stays mp3") << "mp4"
                                                    << "flac"
                                                    << "movie_video.mp4"
                                                    << "-y -i IN -an -c:v copy OUT"
                                                    << "movie_audio.mp3"
                                                    << "-y -i IN -vn -ab 192k OUT";
}

void TestWholeFile::splitCommands()
{
    QFETCH(QString, format);
    QFETCH(QString, audio_format);
    QFETCH(QString, video_output);
    QFETCH(QString, video_arguments);
    QFETCH(QString, audio_output);
    QFETCH(QString, audio_arguments);
    const QString input = file(QStringLiteral("movie.mp4"));
    const JobResult result = split_video(input, QString(), format, nullptr, _settings, audio_format);
    QVERIFY(result.success);
    // Success returns both output paths joined by "||", video first.
    QCOMPARE(result.message, file(video_output) + QStringLiteral("||") + file(audio_output));
    const auto command = [&input](const QString &arguments, const QString &output) {
        QStringList words_of = words(QStringLiteral("ffmpeg ") + arguments);
        words_of.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), input);
        words_of.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), output);
        return words_of;
    };
    QList<QStringList> calls;
    for (const QStringList &call : _fake->calls()) {
        // Both final paths are passed so that each call's temporary output maps back to its own
        // part.
        calls << testing::FakeFfmpeg::withFinalPaths(call, {file(video_output), file(audio_output)});
    }
    QCOMPARE(calls,
             (QList<QStringList> {command(video_arguments, file(video_output)),
                                  command(audio_arguments, file(audio_output))}));
}

void TestWholeFile::splitWritesBothPartsOrNeither_data()
{
    QTest::addColumn<bool>("earlier_outputs");
    QTest::addColumn<QString>("failing");  // the part whose run fails, "" for none
    QTest::addColumn<QString>("message");
    QTest::newRow("audio fails") << false << "_audio.mp3"
                                 << "Audio split failed: FFmpeg error: no stream\n";
    QTest::newRow("audio fails, earlier outputs") << true << "_audio.mp3"
                                                  << "Audio split failed: FFmpeg error: no stream\n";
    QTest::newRow("video fails, earlier outputs") << true << "_video.mp4"
                                                  << "Video split failed: FFmpeg error: no stream\n";
    QTest::newRow("both succeed, earlier outputs") << true << ""
                                                   << "";
}

void TestWholeFile::splitWritesBothPartsOrNeither()
{
    QFETCH(bool, earlier_outputs);
    QFETCH(QString, failing);
    QFETCH(QString, message);
    const QString video = file(QStringLiteral("movie_video.mp4"));
    const QString audio = file(QStringLiteral("movie_audio.mp3"));
    if (earlier_outputs) {
        writeFile(video, "earlier video");
        writeFile(audio, "earlier audio");
    }
    QList<QStringList> rules;
    if (!failing.isEmpty()) {
        // The failing part's rule creates its temporary file before exiting with 1, so the test
        // also sees that a partial file is never moved into place. It comes ahead of the catch-all
        // rule, which lets the other part's run create its file.
        rules << QStringList {failing, QStringLiteral("create=1"), QStringLiteral("exit=1"),
                              QStringLiteral("stderr=no stream\\n")};
    }
    rules << QStringList {QString(), QStringLiteral("create=1")};
    _fake->setRules(rules);
    const JobResult result = split_video(file(QStringLiteral("movie.mp4")));
    if (failing.isEmpty()) {
        QCOMPARE(result.message, video + QStringLiteral("||") + audio);
    } else {
        QCOMPARE(result.message, message);
    }
    const auto contentOf = [](const QString &path) {
        QFile read(path);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("(none)");
    };
    // Expected contents: both parts hold the fake's partial output on success. On failure with
    // earlier outputs, the empty marker means both earlier files must be unchanged, even the part
    // whose own run succeeded. Without earlier outputs neither file may exist, which reads as
    // "(none)".
    const QByteArray written = failing.isEmpty() ? "partial output" : earlier_outputs ? "" : "(none)";
    QCOMPARE(contentOf(video), written.isEmpty() ? QByteArray("earlier video") : written);
    QCOMPARE(contentOf(audio), written.isEmpty() ? QByteArray("earlier audio") : written);
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
}

void TestWholeFile::splitRefusesExistingOutputs()
{
    // One existing part is enough to refuse the whole split with overwrite off, before any FFmpeg
    // call.
    writeFile(file(QStringLiteral("movie_audio.mp3")));
    _settings.overwrite = false;
    QCOMPARE(
        split_video(file(QStringLiteral("movie.mp4")), QString(), QStringLiteral("mp4"), nullptr, _settings).message,
        QStringLiteral("File already exists. Skipping..."));
    QVERIFY(_fake->calls().isEmpty());
}

void TestWholeFile::splitRefusesAnythingButAVideo_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output_dir");  // relative to the input's folder; empty: beside it
    QTest::newRow("picture") << "photo.png"
                             << "";
    QTest::newRow("audio") << "song.mp3"
                           << "";
    QTest::newRow("audio, output folder") << "talk.wav"
                                          << "parts";
}

// A picture or audio file would leave a one-frame video behind: refused before anything is
// written, FFmpeg never starts and no folder is made.
void TestWholeFile::splitRefusesAnythingButAVideo()
{
    QFETCH(QString, input);
    QFETCH(QString, output_dir);
    writeFile(file(input));
    // The listing taken before the call is compared afterward, so neither a file nor the requested
    // parts folder may appear.
    const QStringList before = QDir(_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const JobResult result = split_video(file(input), output_dir, QStringLiteral("mp4"), nullptr, _settings);

    QVERIFY(!result.success);
    QCOMPARE(result.message, not_a_video_text());
    QVERIFY(_fake->calls().isEmpty());
    QCOMPARE(QDir(_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestWholeFile::batchNeverWritesOneOutputTwice()
{
    // Every tracker shares this one OutputClaims, so an output claimed by one job blocks any later
    // job of the batch that would write it.
    const auto batch = std::make_shared<OutputClaims>();
    const auto trackerOf = [&batch] {
        auto tracker = std::make_shared<JobTracker>();
        tracker->set_output_claims(batch);
        return tracker;
    };
    // Only compression runs create files here; the first split succeeds without writing anything,
    // so the claims alone decide the refusal that follows.
    _fake->setRules({{QStringLiteral("_compressed.mp4"), QStringLiteral("create=1")}});
    // The same row listed twice: the second split would write over the first one's files.
    QVERIFY(split_video(file(QStringLiteral("movie.mp4")), QString(), QStringLiteral("mp4"), trackerOf()).success);
    // The GIF split would write a new movie_video.gif, but movie_audio.mp3 is already claimed, so
    // the split is refused and the message names that path with native separators.
    QCOMPARE(split_video(file(QStringLiteral("movie.mp4")), QString(), QStringLiteral("gif"), trackerOf()).message,
             QStringLiteral("Another file of this batch writes the same output: ")
                 + QDir::toNativeSeparators(file(QStringLiteral("movie_audio.mp3"))));
    // Two calls so far, both from the first split: the refused split started no run.
    QCOMPARE(_fake->calls().size(), 2);
    QVERIFY(compress_file(file(QStringLiteral("movie.mp4")), 80, QString(), trackerOf(), _settings).success);
    // A different quality still gives the same output path, which is already claimed.
    const JobResult second = compress_file(file(QStringLiteral("movie.mp4")), 50, QString(), trackerOf(), _settings);
    QVERIFY(second.message.startsWith(QStringLiteral("Another file of this batch writes the same output: ")));
    // Refused before the old output is cleared away: the first job's file is still there.
    QVERIFY(QFileInfo::exists(file(QStringLiteral("movie_compressed.mp4"))));
    // Three calls in all: the second compression never ran.
    QCOMPARE(_fake->calls().size(), 3);
}

void TestWholeFile::joinListText()
{
    // Each path becomes a line of the form file '…'. An apostrophe is written as '\'' (close
    // quote, escaped quote, reopen), while backslashes and non-ASCII characters pass unchanged,
    // and the text is returned as UTF-8.
    QCOMPARE(join_list_text(
                 {QStringLiteral("/videos/Don't.mp4"), QStringLiteral("/v/a\\b 'x'.mkv"), QStringLiteral("/ü.mp4")}),
             QStringLiteral("file '/videos/Don'\\''t.mp4'\nfile '/v/a\\b '\\''x'\\''.mkv'\nfile '/ü.mp4'\n").toUtf8());
}

void TestWholeFile::joinByCopy()
{
    const QString output = file(QStringLiteral("joined_101010.mkv"));
    QCOMPARE(join_files({}, output).message, QStringLiteral("No files to join."));
    _fake->setRules({{QString(), QStringLiteral("create=1")}});
    const JobResult result = join_files({file(QStringLiteral("a.mp4")), file(QStringLiteral("b.mkv"))}, output);
    QCOMPARE(result.message, output);
    const QStringList call = _fake->calls().value(0);
    // Word 7 is the temporary list file, after ffmpeg -y -f concat -safe 0 -i; it is checked to
    // lie beside the output with a .list.txt ending.
    const QString list = call.value(7);
    QVERIFY(testing::FakeFfmpeg::isTemporaryFor(list, output, QStringLiteral(".list.txt")));
    QCOMPARE(testing::FakeFfmpeg::withFinalPaths(call, {output}),
             words(QStringLiteral("ffmpeg -y -f concat -safe 0 -i ") + list + QStringLiteral(" -c copy ") + output));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());

    // A failed join leaves the earlier file of that name and no list behind.
    writeFile(output, "earlier join");
    _fake->setRules({{QString(), QStringLiteral("create=1"), QStringLiteral("exit=1"), QStringLiteral("stderr=x\\n")}});
    QCOMPARE(join_files({file(QStringLiteral("a.mp4"))}, output).message, QStringLiteral("FFmpeg error: x\n"));
    QFile earlier(output);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier join"));
    QCOMPARE(testing::FakeFfmpeg::leftovers(_dir.path()), QStringList());
    // A name holding a newline followed by a second file line is refused rather than written into
    // the list.
    QCOMPARE(join_files({file(QStringLiteral("a\nfile '/etc/passwd'.mp4"))}, output).success, false);
}

void TestWholeFile::filterGraphValues_data()
{
    // Values are wrapped in single quotes. Inside them an apostrophe becomes \'\'', a colon gets a
    // backslash, a backslash is doubled, and a blank at either end gets a backslash. Characters
    // such as , ; [ ] = % are left alone inside the quotes.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Demo"
                           << "'Demo'";
    QTest::newRow("apostrophe and colon") << "It's 12:30"
                                          << "'It\\'\\''s 12\\:30'";
    QTest::newRow("graph characters stay quoted") << "a,b;[c]=100%"
                                                  << "'a,b;[c]=100%'";
    QTest::newRow("backslash") << "C:\\dir"
                               << "'C\\:\\\\dir'";
    QTest::newRow("edge blanks") << " x "
                                 << "'\\ x\\ '";
    QTest::newRow("windows font") << "C:/Windows/Fonts/arial.ttf"
                                  << "'C\\:/Windows/Fonts/arial.ttf'";
}

void TestWholeFile::filterGraphValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(filter_graph_value(value), written);
}

void TestWholeFile::joinWithWatermark_data()
{
    // The first input's size is read from the WxH in the probe's stream line; an empty stderr
    // gives no size, and 1280x720 is used instead.
    QTest::addColumn<QString>("probe_stderr");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("first input's size")
        << "Stream #0:0: Video: h264 (High), yuv420p(progressive), 1920x1080 [SAR 1:1 DAR 16:9], 25 fps\\n"
        << "1920"
        << "1080";
    QTest::newRow("probe fails") << ""
                                 << "1280"
                                 << "720";
}

void TestWholeFile::joinWithWatermark()
{
    QFETCH(QString, probe_stderr);
    QFETCH(QString, width);
    QFETCH(QString, height);
    _settings.wm_font = QStringLiteral("no such family");
    _settings.wm_size = 48;
    _settings.wm_opacity = 0.35;
    // Only the probe call matches this rule. It exits 1, as FFmpeg does when given an input and no
    // output, and its stderr is what the job parses.
    _fake->setRules(
        {{QStringLiteral("ffmpeg -i "), QStringLiteral("exit=1"), QStringLiteral("stderr=") + probe_stderr}});
    const QString output = file(QStringLiteral("joined.mp4"));
    const QString a = file(QStringLiteral("a.mp4"));
    const QString b = file(QStringLiteral("b.mkv"));
    // Watermark text turns the join into a re-encode through a filter graph, and this path reports
    // success with an empty message.
    const JobResult result = join_files({a, b}, output, nullptr, QStringLiteral("It's 12:30"), _settings);
    QVERIFY(result.success);
    QVERIFY(result.message.isEmpty());

    // Even an unknown family yields a font file from watermark_font_file, and that file goes into
    // the graph through the same escaping.
    const QString font = filter_graph_value(watermark_font_file(QStringLiteral("no such family")));
    QString graph;
    // Each input is scaled to fit the probed size keeping its aspect ratio, padded to the centre
    // and given square pixels, so inputs of different sizes can be concatenated.
    for (const QString &index : {QStringLiteral("0"), QStringLiteral("1")}) {
        graph +=
            QStringLiteral(
                "[%1:v]scale=%2:%3:force_original_aspect_ratio=decrease,pad=%2:%3:(ow-iw)/2:(oh-ih)/2,setsar=1[v%1];")
                .arg(index, width, height);
    }
    // The text sits 20 pixels from the right and bottom edges, with size and opacity from the
    // settings; expansion=none keeps '%' sequences in the text literal.
    graph += QStringLiteral(
                 "[v0][0:a][v1][1:a]concat=n=2:v=1:a=1[outv_pre][outa];[outv_pre]drawtext=text='It\\'\\''s 12\\:30'"
                 ":expansion=none:x=w-tw-20:y=h-th-20:fontsize=48:fontcolor=white:alpha=0.35:box=1:boxcolor=black@0.0"
                 ":fontfile=")
        + font + QStringLiteral("[outv]");
    const QList<QStringList> calls = _fake->calls();
    QCOMPARE(calls.size(), 2);
    // The probe reads only the first input, with no -y and no output.
    QCOMPARE(calls.at(0), (QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-i"), a}));
    QCOMPARE(testing::FakeFfmpeg::withFinalPaths(calls.at(1), {output}),
             (QStringList {QStringLiteral("ffmpeg"), QStringLiteral("-y"), QStringLiteral("-i"), a,
                           QStringLiteral("-i"), b, QStringLiteral("-filter_complex"), graph}
              + words(QStringLiteral("-map [outv] -map [outa] -c:v libx264 -preset fast -pix_fmt yuv420p -c:a aac"))
              + QStringList {output}));
}

void TestWholeFile::joinRefusals()
{
    const QString a = file(QStringLiteral("a.mp4"));
    // The "/./" makes the output differ in text from the input, yet it is still recognised as the
    // same file, and the join is refused before any run.
    QCOMPARE(join_files({a, file(QStringLiteral("b.mkv"))}, _dir.path() + QStringLiteral("/./a.mp4")).message,
             QStringLiteral("Output file is the same as an input file."));
    QVERIFY(_fake->calls().isEmpty());
}

// A main without a GUI application object for this class; the moc include follows because the
// Q_OBJECT class is declared in this .cpp file.
VELMORA_TEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
