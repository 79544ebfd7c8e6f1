/*
 * Tests how output file names and folders are worked out for conversion, splitting, joining and
 * compression jobs. A fake ffmpeg fixture stands in for ffprobe, replying with scripted output and
 * recording every command line, so the tests can check both the tags read from it and whether a
 * probe ran at all. Pure helpers such as split_ext, fill_rename_pattern and apply_probe_output are
 * tested on fixed strings, while the path functions run against real files in temporary folders.
 * The fixture is built once and reset before every test function.
 */
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/jobs/jobplan.h"
#include "engine/naming/outputpaths.h"
#include "engine/naming/renametags.h"
#include "support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Creates a file of exactly size_bytes bytes, so the size tag can be checked against a known
// count.
void writeFile(const QString &path, qint64 size_bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper only; the test is still marked failed, but the calling test
    // keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(static_cast<int>(size_bytes), 'x'));
}

}  // namespace

class TestOutputNaming final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void splitsExtensions_data();
    void splitsExtensions();
    void fillsPatterns_data();
    void fillsPatterns();
    void readsProbeOutput_data();
    void readsProbeOutput();
    void workedOutTags();
    void tagsWithoutFfprobe();
    void probeRunsOnlyForResAndLength_data();
    void probeRunsOnlyForResAndLength();
    void conversionFolder();
    void typedFolderIsTheInputsOwn_data();
    void typedFolderIsTheInputsOwn();
    void compressionNames_data();
    void compressionNames();
    void compressionNeverNamesTheInputItself();
    void splitNames();
    void windowsOutputNames_data();
    void windowsOutputNames();

private:
    // Built once in initTestCase and reset in init, so each test starts with no rules and no
    // recorded calls.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    // Shared by every test function; tests that reuse a name such as clip.mp4 simply rewrite that
    // file.
    QTemporaryDir _dir;
};

void TestOutputNaming::initTestCase()
{
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestOutputNaming::init()
{
    // Clears the rules and call log left by the previous test, so call counts such as the one in
    // probeRunsOnlyForResAndLength count only their own test's probes.
    _fake->reset();
}

void TestOutputNaming::splitsExtensions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("ext");
    // Only the last dot of the last path part counts, and the extension keeps its dot and its
    // case.
    QTest::newRow("plain") << QStringLiteral("/a/clip.mp4") << QStringLiteral("/a/clip") << QStringLiteral(".mp4");
    QTest::newRow("two dots") << QStringLiteral("/a/clip.final.MP4") << QStringLiteral("/a/clip.final")
                              << QStringLiteral(".MP4");
    // A name whose only dots lead it, as in ".hidden" or "..x", has no extension at all.
    QTest::newRow("leading dot only") << QStringLiteral("/a/.hidden") << QStringLiteral("/a/.hidden") << QString();
    QTest::newRow("dots only before") << QStringLiteral("/a/..x") << QStringLiteral("/a/..x") << QString();
    QTest::newRow("dot in folder") << QStringLiteral("/a.b/clip") << QStringLiteral("/a.b/clip") << QString();
    // A trailing dot becomes the extension ".", leaving "clip" as the root.
    QTest::newRow("trailing dot") << QStringLiteral("clip.") << QStringLiteral("clip") << QStringLiteral(".");
}

void TestOutputNaming::splitsExtensions()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    QFETCH(QString, ext);
    QCOMPARE(split_ext(path).root, root);
    QCOMPARE(split_ext(path).ext, ext);
}

void TestOutputNaming::fillsPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("result");  // empty: cannot be filled
    QTest::newRow("default") << QStringLiteral("{name}") << QStringLiteral("clip");
    QTest::newRow("all tags") << QStringLiteral("{name}_{res}_{size}_{date}_{length}")
                              << QStringLiteral("clip_1920x1080_12.3MB_20240131_0115");
    // Doubled braces are literal, so "{{{name}}}" becomes "{" + "clip" + "}".
    QTest::newRow("literal braces") << QStringLiteral("{{{name}}}") << QStringLiteral("{clip}");
    QTest::newRow("subfolder kept") << QStringLiteral("out/{name}") << QStringLiteral("out/clip");
    // An empty pattern fills to an empty string rather than to no value, which the else branch
    // below checks.
    QTest::newRow("empty pattern") << QString() << QString();
    // Any tag outside name, res, size, date and length makes the whole pattern unfillable.
    QTest::newRow("unknown tag") << QStringLiteral("{title}") << QString();
    QTest::newRow("lone open") << QStringLiteral("{name") << QString();
    QTest::newRow("lone close") << QStringLiteral("name}") << QString();
    QTest::newRow("empty field") << QStringLiteral("{}") << QString();
    QTest::newRow("format spec") << QStringLiteral("{name:>10}") << QString();
}

void TestOutputNaming::fillsPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, result);
    // Fields in order: name, res, size, date, length.
    const RenameTags tags {QStringLiteral("clip"), QStringLiteral("1920x1080"), QStringLiteral("12.3MB"),
                           QStringLiteral("20240131"), QStringLiteral("0115")};
    const auto filled = fill_rename_pattern(pattern, tags);
    // An empty expected result means "cannot be filled" only for a non-empty pattern; the empty
    // pattern must yield a present empty string.
    if (result.isEmpty() && !pattern.isEmpty()) {
        QVERIFY(!filled.has_value());
    } else {
        QCOMPARE(filled.value_or(QStringLiteral("<none>")), result);
    }
}

void TestOutputNaming::readsProbeOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("res");
    QTest::addColumn<QString>("length");
    // 75.9 seconds truncates to 1 minute 15 seconds, written as "0115".
    QTest::newRow("video") << QStringLiteral("1920x1080\n75.900000\n") << QStringLiteral("1920x1080")
                           << QStringLiteral("0115");
    // 3725.2 seconds is 1 hour, 2 minutes and 5 seconds, so hours add a leading "01" pair.
    QTest::newRow("hours") << QStringLiteral("640x480\n3725.2") << QStringLiteral("640x480")
                           << QStringLiteral("010205");
    // A single line with no width-by-height value leaves res "unknown" and length "00s", even
    // though the line holds a number.
    QTest::newRow("audio only") << QStringLiteral("12.5\n") << QStringLiteral("unknown") << QStringLiteral("00s");
    QTest::newRow("duration N/A") << QStringLiteral("640x480\nN/A") << QStringLiteral("640x480")
                                  << QStringLiteral("00s");
    QTest::newRow("no duration line") << QStringLiteral("640x480") << QStringLiteral("640x480")
                                      << QStringLiteral("00s");
}

void TestOutputNaming::readsProbeOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, res);
    QFETCH(QString, length);
    RenameTags tags;
    apply_probe_output(output, tags);
    QCOMPARE(tags.res, res);
    QCOMPARE(tags.length, length);
}

void TestOutputNaming::workedOutTags()
{
    const QString path = _dir.filePath(QStringLiteral("song.final.mp4"));
    writeFile(path, 999);
    // The rule makes ffprobe print two lines; the doubled backslash is left for the fake to turn
    // into newlines.
    _fake->setRules({{QStringLiteral("ffprobe"), QStringLiteral("stdout=320x240\\n61.5\\n")}});
    const RenameTags tags = get_media_info_for_rename(path);
    QCOMPARE(tags.name, QStringLiteral("song.final"));
    // 999 bytes rounds to "0.0MB".
    QCOMPARE(tags.size, QStringLiteral("0.0MB"));
    QCOMPARE(tags.date, QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(tags.res, QStringLiteral("320x240"));
    // 61.5 seconds truncates to "0101", one minute and one second.
    QCOMPARE(tags.length, QStringLiteral("0101"));
    // Pins the exact ffprobe command line: the first video stream's width and height plus the
    // container duration, printed as CSV with "x" as the separator.
    QCOMPARE(
        _fake->calls(),
        (QList<QStringList> {{QStringLiteral("ffprobe"), QStringLiteral("-v"), QStringLiteral("error"),
                              QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                              QStringLiteral("stream=width,height:format=duration"), QStringLiteral("-of"),
                              QStringLiteral("csv=s=x:p=0"), path}}));
}

void TestOutputNaming::tagsWithoutFfprobe()
{
    const QString path = _dir.filePath(QStringLiteral("big.mp4"));
    writeFile(path, 1572864);
    // PATH points at a folder that does not exist, so no ffprobe can be found during this one
    // call.
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const RenameTags tags = get_media_info_for_rename(path);
    // PATH is restored before any QCOMPARE, because a failed comparison returns at once and would
    // leave PATH broken for later tests.
    qputenv("PATH", old_path);
    // 1572864 bytes is 1.5 × 1048576, so the size tag counts megabytes of 2^20 bytes.
    QCOMPARE(tags.size, QStringLiteral("1.5MB"));
    QVERIFY(tags.date != QLatin1String("unknown"));
    QCOMPARE(tags.res, QStringLiteral("unknown"));
    QCOMPARE(tags.length, QStringLiteral("00s"));

    // A non-zero exit makes the probe output ignored even when its stdout is well formed.
    _fake->setRules({{QStringLiteral("ffprobe"), QStringLiteral("exit=1"), QStringLiteral("stdout=640x480\\n5.0")}});
    QCOMPARE(get_media_info_for_rename(path).res, QStringLiteral("unknown"));
}

void TestOutputNaming::probeRunsOnlyForResAndLength_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("probed");
    QTest::addColumn<QString>("name");
    // A 10-byte input gives "0.0MB"; the extension comes from the target format, not the input.
    QTest::newRow("name") << QStringLiteral("{name}") << false << QStringLiteral("clip.mkv");
    QTest::newRow("size and date") << QStringLiteral("{name}-{size}") << false << QStringLiteral("clip-0.0MB.mkv");
    // A literal "{res}" written with doubled braces must not trigger a probe.
    QTest::newRow("literal {res}") << QStringLiteral("{{res}}") << false << QStringLiteral("{res}.mkv");
    QTest::newRow("res") << QStringLiteral("{name}_{res}") << true << QStringLiteral("clip_64x48.mkv");
    QTest::newRow("length") << QStringLiteral("{length}") << true << QStringLiteral("0002.mkv");
    // An unfillable pattern falls back to the input name plus "_new", without probing.
    QTest::newRow("broken") << QStringLiteral("{res") << false << QStringLiteral("clip_new.mkv");
}

void TestOutputNaming::probeRunsOnlyForResAndLength()
{
    QFETCH(QString, pattern);
    QFETCH(bool, probed);
    QFETCH(QString, name);
    const QString input = _dir.filePath(QStringLiteral("clip.mp4"));
    writeFile(input, 10);
    _fake->setRules({{QStringLiteral("ffprobe"), QStringLiteral("stdout=64x48\\n2.5\\n")}});
    const QString output = conversion_output_path(input, QString(), QStringLiteral("mkv"), pattern);
    QCOMPARE(output, _dir.filePath(name));
    // At most one probe per output name, and only when res or length is used.
    QCOMPARE(_fake->calls().size(), probed ? 1 : 0);
}

void TestOutputNaming::conversionFolder()
{
    const QString input = _dir.filePath(QStringLiteral("clip.mp4"));
    writeFile(input, 10);
    QTemporaryDir other;
    QCOMPARE(conversion_output_path(input, other.path(), QStringLiteral("mp3"), QStringLiteral("{name}")),
             other.filePath(QStringLiteral("clip.mp3")));
    // A typed folder that does not exist yet stays the folder (naming never creates it); the
    // input's own folder is never used in its place.
    QCOMPARE(conversion_output_path(input, other.filePath(QStringLiteral("missing")), QStringLiteral("mp3"),
                                    QStringLiteral("{name}")),
             other.filePath(QStringLiteral("missing/clip.mp3")));
    // Split outputs follow the same rule: the typed folder is kept even when it is missing.
    QCOMPARE(split_output_paths(input, other.filePath(QStringLiteral("missing")), QStringLiteral("mp4")).audio,
             other.filePath(QStringLiteral("missing/clip_audio.mp3")));
    // Naming never creates the typed folder on disk.
    QVERIFY(!QFileInfo::exists(other.filePath(QStringLiteral("missing"))));
}

void TestOutputNaming::typedFolderIsTheInputsOwn_data()
{
    QTest::addColumn<QString>("output_dir");  // "<tmp>": the temporary folder
    QTest::addColumn<QString>("expected");  // under the temporary folder; the input is in "media"
    // An empty typed folder means the input's own folder.
    QTest::newRow("none") << ""
                          << "media";
    QTest::newRow("relative") << "out"
                              << "media/out";
    QTest::newRow("relative, deeper") << "out/sub/"
                                      << "media/out/sub";
    QTest::newRow("dot") << "./x"
                         << "media/x";
    // ".." resolves against the input's folder, leaving the temporary folder itself.
    QTest::newRow("dot dot") << "../x"
                             << "x";
    // "~" is not expanded to a home folder; it is kept as an ordinary folder name.
    QTest::newRow("tilde is a name") << "~/x"
                                     << "media/~/x";
    QTest::newRow("absolute") << "<tmp>/abs"
                              << "abs";
    // Absolute folders are cleaned: "./y/../z" reduces to "z".
    QTest::newRow("absolute, unfolded") << "<tmp>/abs/./y/../z"
                                        << "abs/z";
}

// Every job names its outputs in the one folder: a relative folder goes inside the input's
// own folder, never the program's working folder.
void TestOutputNaming::typedFolderIsTheInputsOwn()
{
    QFETCH(QString, output_dir);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("media")));
    const QString input = root.filePath(QStringLiteral("media/clip.mp4"));
    writeFile(input, 10);
    // Copies the row value first, since replace changes the string it is called on.
    const QString typed = QString(output_dir).replace(QStringLiteral("<tmp>"), root.path());
    const QString folder = root.filePath(expected);

    // Every naming function must agree with output_folder_for on where outputs go.
    QCOMPARE(output_folder_for(input, typed), folder);
    QCOMPARE(QFileInfo(conversion_output_path(input, typed, QStringLiteral("mp3"), QStringLiteral("{name}"))).path(),
             folder);
    const SplitOutputs split = split_output_paths(input, typed, QStringLiteral("mp4"));
    QCOMPARE(QFileInfo(split.video).path(), folder);
    QCOMPARE(QFileInfo(split.audio).path(), folder);
    QCOMPARE(QFileInfo(join_output_path(typed, input, QStringLiteral("mkv"))).path(), folder);
    QString error;
    // Compression reports problems through error, which must stay empty for all of these folders.
    QCOMPARE(QFileInfo(compression_output_path(input, typed, &error)).path(), folder);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestOutputNaming::compressionNames_data()
{
    QTest::addColumn<QString>("output_dir");  // relative to the temporary folder; "." is the input's own
    QTest::addColumn<QString>("expected");
    // With no folder given, the compressed file sits beside the input with a "_compressed" suffix.
    QTest::newRow("beside") << QString() << QStringLiteral("holiday_compressed.JPG");
    // In a different folder the input's own name is used unchanged.
    QTest::newRow("other folder, created") << QStringLiteral("new/deeper") << QStringLiteral("new/deeper/holiday.JPG");
    // When the typed folder is the input's own, the shorter "_c" suffix keeps the output from
    // being the input.
    QTest::newRow("own folder") << QStringLiteral(".") << QStringLiteral("holiday_c.JPG");
    // Each row has a fresh temporary folder, so "new" does not exist here, yet "new/.." is still
    // taken as the input's own folder.
    QTest::newRow("own folder spelled differently") << QStringLiteral("new/..") << QStringLiteral("holiday_c.JPG");
}

void TestOutputNaming::compressionNames()
{
    QFETCH(QString, output_dir);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("holiday.JPG"));
    writeFile(input, 10);
    QString error;
    // An empty row value stays empty, so the "beside" case passes no folder at all.
    const QString dir = output_dir.isEmpty() ? QString() : folder.path() + QLatin1Char('/') + output_dir;
    QCOMPARE(compression_output_path(input, dir, &error), folder.filePath(expected));
    QVERIFY(error.isEmpty());
}

void TestOutputNaming::compressionNeverNamesTheInputItself()
{
    // The output folder is a link to the input's folder: the names differ, the file is one.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("real"));
    const QString input = folder.filePath(QStringLiteral("real/clip.mp4"));
    writeFile(input, 10);
    // alias is a symbolic link to real, so alias/clip.mp4 and real/clip.mp4 are the same file
    // under two names.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("real")), folder.filePath(QStringLiteral("alias"))));
    QString error;
    QCOMPARE(compression_output_path(input, folder.filePath(QStringLiteral("alias")), &error),
             folder.filePath(QStringLiteral("alias/clip_c.mp4")));
    QVERIFY(is_same_file(folder.filePath(QStringLiteral("alias/clip.mp4")), input));
    // Builds "<tmp>/./real/clip.mp4", a second spelling of the input's path, which must also count
    // as the same file.
    QVERIFY(is_same_file(QDir(folder.path()).relativeFilePath(input).prepend(folder.path() + QStringLiteral("/./")),
                         input));
    // The chosen "_c" name is a different file, even though its folder is the input's folder
    // through the link.
    QVERIFY(!is_same_file(folder.filePath(QStringLiteral("alias/clip_c.mp4")), input));
}

void TestOutputNaming::splitNames()
{
    const QString input = _dir.filePath(QStringLiteral("movie.night.MKV"));
    // The video output takes the target extension in lower case; the audio output is always
    // ".mp3". Both keep the root "movie.night" and add "_video" or "_audio".
    const SplitOutputs outputs = split_output_paths(input, QString(), QStringLiteral("GIF"));
    QCOMPARE(outputs.video, _dir.filePath(QStringLiteral("movie.night_video.gif")));
    QCOMPARE(outputs.audio, _dir.filePath(QStringLiteral("movie.night_audio.mp3")));
}

void TestOutputNaming::windowsOutputNames_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("problem");
    // An empty string means the name is usable.
    QTest::newRow("usable") << "/out/clip_new.mp4"
                            << "";
    QTest::newRow("device from a pattern")
        << "/out/con.mp4"
        << "Cannot use the output name \"con.mp4\": Windows reserves the name \"con\" for a device";
    QTest::newRow("colon from a pattern")
        << "/out/12:30 clip.mp4"
        << "Cannot use the output name \"12:30 clip.mp4\": Windows does not allow \":\" in a file name";
    // Only the name counts: a drive's colon is no part of it.
    QTest::newRow("drive") << "C:/Users/me/clip.mp4"
                           << "";
}

void TestOutputNaming::windowsOutputNames()
{
    QFETCH(QString, output);
    QFETCH(QString, problem);
    // Only the last path part is checked, so the drive letter's colon in the last row is not
    // reported.
    QCOMPARE(windows_output_name_problem(output), problem);
}

VELMORA_TEST_GUILESS_MAIN(TestOutputNaming)
#include "tst_outputnaming.moc"
