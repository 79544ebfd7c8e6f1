// Collecting a run's outputs into one ZIP archive: what goes in under which name, where the
// archive goes, and that a failure costs the user no file.
#include "app/zipcollector.h"
#include "support/testmain.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array for a file that cannot be opened, so a missing file compares unequal to any
// written content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The archive's entries as "name=content", in order.
QStringList archiveEntries(const QString &archive)
{
    QStringList entries;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) {
        return {QStringLiteral("<unreadable>")};
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) {
            return {QStringLiteral("<unreadable entry>")};
        }
        entries << zip.getCurrentFileName() + QLatin1Char('=') + QString::fromUtf8(entry.readAll());
    }
    return entries;
}

// Any *.part files in the folder; the tests expect none after a write, whether it succeeded,
// failed or was stopped.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// The entries as another program reads them (Python's zipfile): "name utf8" or "name -".
QStringList namesReadElsewhere(const QString &archive)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, zipfile\n"
                                 "print(json.dumps([[i.filename, bool(i.flag_bits & 0x800)]"
                                 " for i in zipfile.ZipFile(sys.argv[1]).infolist()]))"),
                  archive});
    // The process gets up to 30 s; a timeout or a non-zero exit both give the marker.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        return {QStringLiteral("<python3 failed: ") + QString::fromLocal8Bit(python.readAllStandardError())
                + QLatin1Char('>')};
    }
    QStringList names;
    for (const QJsonValue &entry : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        names << entry[0].toString() + (entry[1].toBool() ? QStringLiteral(" utf8") : QStringLiteral(" -"));
    }
    return names;
}

// A source that takes seconds to pack: a sparse file of zeros, so it costs no disk space.
void writeLargeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(512) << 20));
}

}  // namespace

// Each test gets a fresh temporary folder from init and drives either the free functions directly
// or a ZipCollector through its progress and finished signals.
class TestZipCollector final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void location_data();
    void location();
    void archiveName();
    void sourcesAndEntryNames();
    void collectsThreePicturesAndASplit();
    void failures_data();
    void failures();
    void cancelKeepsExistingArchiveAndFiles();
    void fileChangedAfterPackingStays();
    void namesAreUtf8ForEveryReader();
    void archiveHasTheUsualPermissions_data();
    void archiveHasTheUsualPermissions();
    void secondCollectionWaitsForTheFirst();
    void stoppedCollectionKeepsEverySource_data();
    void stoppedCollectionKeepsEverySource();

private:
    QString path(const QString &relative) const { return _dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> _dir;  // a fresh folder for every test
};

// Every test starts with empty out and other subfolders in a new temporary folder.
void TestZipCollector::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(_dir->path()).mkpath(QStringLiteral("out")));
    QVERIFY(QDir(_dir->path()).mkpath(QStringLiteral("other")));
}

void TestZipCollector::location_data()
{
    QTest::addColumn<QString>("output_dir");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("location");
    // An output folder, once trimmed, wins over the results; an empty one falls back to the first
    // result's folder, e.g. /a/x.png then /b/y.png gives /a.
    QTest::newRow("output folder, trimmed") << "  /dest  " << QStringList {"/a/x.png"} << "/dest";
    QTest::newRow("folder of the first result") << "" << QStringList {"/a/x.png", "/b/y.png"} << "/a";
    // A split result joins video and audio with "||"; only the part before it decides the folder,
    // so /v/m_video.mp4 gives /v.
    QTest::newRow("split result: folder of its video") << " " << QStringList {"/v/m_video.mp4||/w/m_audio.mp3"} << "/v";
    QTest::newRow("nothing known") << "" << QStringList() << "";
    // A relative folder is inside each input's folder, never the working folder.
    QTest::newRow("relative: the first result's folder")
        << "out" << QStringList {"/a/out/x.png", "/b/out/y.png"} << "/a/out";
    QTest::newRow("relative upwards, trimmed") << " ../done " << QStringList {"/done/x.png"} << "/done";
    QTest::newRow("relative, nothing converted") << "out" << QStringList() << "";
    QTest::newRow("relative split") << "./parts" << QStringList {"/v/parts/m_video.mp4||/w/m_audio.mp3"} << "/v/parts";
}

void TestZipCollector::location()
{
    QFETCH(QString, output_dir);
    QFETCH(QStringList, results);
    QFETCH(QString, location);
    QCOMPARE(zip_location(output_dir, results), location);
}

void TestZipCollector::archiveName()
{
    // The name is converted_ followed by the date as yyyyMMdd and the time as HHmmss: 2026-01-31
    // 14:23:05 gives converted_20260131_142305.zip.
    QCOMPARE(zip_archive_name(QDateTime(QDate(2026, 1, 31), QTime(14, 23, 5))),
             QStringLiteral("converted_20260131_142305.zip"));
}

void TestZipCollector::sourcesAndEntryNames()
{
    writeFile(path(QStringLiteral("out/a.png")), "a");
    writeFile(path(QStringLiteral("other/a.png")), "other a");
    writeFile(path(QStringLiteral("other/A.PNG")), "upper a");
    writeFile(path(QStringLiteral("out/m_video.mp4")), "video");
    writeFile(path(QStringLiteral("out/m_audio.mp3")), "audio");
    const QStringList results {path(QStringLiteral("out/a.png")),
                               path(QStringLiteral("out/m_video.mp4")) + QStringLiteral("||")
                                   + path(QStringLiteral("out/m_audio.mp3")),
                               path(QStringLiteral("out/gone.png")),  // deleted since
                               path(QStringLiteral("out/./a.png")),  // the same file again
                               path(QStringLiteral("other/a.png")),
                               path(QStringLiteral("other/A.PNG"))};
    // A split result becomes both its files, the deleted file is dropped, and out/./a.png is
    // dropped as the same file as out/a.png.
    const QStringList sources = zip_sources(results);
    QCOMPARE(sources,
             (QStringList {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/m_video.mp4")),
                           path(QStringLiteral("out/m_audio.mp3")), path(QStringLiteral("other/a.png")),
                           path(QStringLiteral("other/A.PNG"))}));
    // Names clash regardless of case and the counter keeps rising: other/a.png becomes "a
    // (2).png", then other/A.PNG becomes "A (3).PNG", the number going before the last extension.
    QCOMPARE(zip_entry_names(sources), (QStringList {"a.png", "m_video.mp4", "m_audio.mp3", "a (2).png", "A (3).PNG"}));
    // A generated name already taken by a real file moves on to the next number.
    QCOMPARE(zip_entry_names({"/1/x.tar.gz", "/2/x (2).gz", "/3/x.tar.gz", "/4/noext", "/5/noext"}),
             (QStringList {"x.tar.gz", "x (2).gz", "x.tar (2).gz", "noext", "noext (2)"}));
}

void TestZipCollector::collectsThreePicturesAndASplit()
{
    const QStringList names {"one.png", "two.jpg", "three.webp", "clip_video.mp4", "clip_audio.mp3"};
    for (const QString &name : names) {
        writeFile(path(QStringLiteral("out/") + name), name.toUtf8() + QByteArray(50000, 'z'));
    }
    const QStringList results {path(QStringLiteral("out/one.png")), path(QStringLiteral("out/two.jpg")),
                               path(QStringLiteral("out/three.webp")),
                               path(QStringLiteral("out/clip_video.mp4")) + QStringLiteral("||")
                                   + path(QStringLiteral("out/clip_audio.mp3"))};
    QObject owner;
    auto *collector = new ZipCollector(&owner);
    QSignalSpy progress(collector, &ZipCollector::progress);
    QSignalSpy finished(collector, &ZipCollector::finished);
    // An empty output folder makes the archive go to the first result's folder, out.
    QVERIFY(collector->start(QString(), results));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.constFirst().at(0).toBool(), true);
    const QString archive = finished.constFirst().at(1).toString();
    QCOMPARE(QFileInfo(archive).absolutePath(), QFileInfo(path(QStringLiteral("out"))).absoluteFilePath());
    QVERIFY(QRegularExpression(QStringLiteral("^converted_\\d{8}_\\d{6}\\.zip$"))
                .match(QFileInfo(archive).fileName())
                .hasMatch());
    QStringList expected;
    for (const QString &name : names) {
        expected << name + QLatin1Char('=') + name + QString(50000, QLatin1Char('z'));
        // After a successful collection every packed source is deleted.
        QVERIFY2(!QFileInfo::exists(path(QStringLiteral("out/") + name)), qPrintable(name));
    }
    QCOMPARE(archiveEntries(archive), expected);
    // Progress counts files, not results: the split result adds two, so it runs from 0 of 5 to 5
    // of 5.
    QCOMPARE(progress.constFirst(), (QList<QVariant> {0, 5}));
    QCOMPARE(progress.constLast(), (QList<QVariant> {5, 5}));
    QCOMPARE(leftovers(path(QStringLiteral("out"))), QStringList());
    QVERIFY(!collector->start(QString(), QStringList()));  // no location: nothing starts
    QVERIFY(!collector->running());
}

void TestZipCollector::failures_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<bool>("read_only_folder");
    QTest::newRow("location is a file") << "out/a.png/converted_1.zip" << false;
    QTest::newRow("location missing") << "nowhere/converted_1.zip" << false;
    QTest::newRow("read-only folder") << "locked/converted_1.zip" << true;
}

void TestZipCollector::failures()
{
    QFETCH(QString, archive);
    QFETCH(bool, read_only_folder);
    writeFile(path(QStringLiteral("out/a.png")), "a");
    if (read_only_folder) {
        // Root ignores the owner permission bits, so the read-only folder would not make the write
        // fail.
        if (geteuid() == 0) {
            QSKIP("permissions do not hold back root");
        }
        QVERIFY(QDir(_dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    }
    const ZipOutcome outcome = write_zip_collection(path(archive), {path(QStringLiteral("out/a.png"))});
    if (read_only_folder) {
        // Write permission is restored before any check, so a failed check cannot leave a folder
        // the temporary directory could not remove.
        QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(!outcome.success);
    QVERIFY(!outcome.error.isEmpty());
    // A failed write leaves the source with its content and creates no archive.
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a"));
    QVERIFY(!QFileInfo::exists(path(archive)));
}

void TestZipCollector::cancelKeepsExistingArchiveAndFiles()
{
    writeFile(path(QStringLiteral("out/a.png")), "a");
    writeFile(path(QStringLiteral("out/b.png")), "b");
    const QString archive = path(QStringLiteral("out/converted_20260131_142305.zip"));
    writeFile(archive, "an archive the user already had");
    std::atomic_bool cancel {false};
    // Stopped after the first file: the archive is half written at that moment.
    const ZipOutcome outcome = write_zip_collection(
        archive, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/b.png"))},
        [&cancel](int packed, int) { cancel = packed >= 1; }, &cancel);
    QVERIFY(!outcome.success);
    // The earlier file under the same name keeps its bytes and no partial file remains.
    QCOMPARE(readFile(archive), QByteArray("an archive the user already had"));
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a"));
    QCOMPARE(readFile(path(QStringLiteral("out/b.png"))), QByteArray("b"));
    QCOMPARE(leftovers(path(QStringLiteral("out"))), QStringList());

    // Without the stop the same archive name is replaced by the collection.
    const ZipOutcome replaced =
        write_zip_collection(archive, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/b.png"))});
    QVERIFY(replaced.success);
    QCOMPARE(archiveEntries(archive), (QStringList {"a.png=a", "b.png=b"}));
}

void TestZipCollector::fileChangedAfterPackingStays()
{
    writeFile(path(QStringLiteral("out/a.png")), "a");
    writeFile(path(QStringLiteral("out/b.png")), "b");
    const QString archive = path(QStringLiteral("out/converted_1.zip"));
    // a.png is written again (a single-row run) after it was packed: its new content is not
    // in the archive, so it must not be deleted.
    const ZipOutcome outcome = write_zip_collection(
        archive, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/b.png"))}, [this](int packed, int) {
            if (packed == 1) {
                writeFile(path(QStringLiteral("out/a.png")), "a, written again");
            }
        });
    QVERIFY(outcome.success);
    // kept lists the source that changed after packing and was therefore not deleted; b.png,
    // unchanged, is deleted.
    QCOMPARE(outcome.kept, QStringList {path(QStringLiteral("out/a.png"))});
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a, written again"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out/b.png"))));
    QCOMPARE(archiveEntries(archive), (QStringList {"a.png=a", "b.png=b"}));
}

void TestZipCollector::namesAreUtf8ForEveryReader()
{
    // Turkish and Russian names, one outside every Windows code page, and a plain one.
    const QStringList names {QStringLiteral("Çalışma ğüş İ.png"), QStringLiteral("Отчёт.jpg"),
                             QStringLiteral("日本 🎵.webp"), QStringLiteral("plain.mp3")};
    QStringList sources;
    QStringList expected;
    for (const QString &name : names) {
        sources << path(QStringLiteral("out/") + name);
        writeFile(sources.constLast(), name.toUtf8());
        expected << name + QStringLiteral(" utf8");
    }
    // The code page of a Western Windows, which holds none of them, as the archive's default:
    // the names must neither be written in it nor fail the read-back because of it.
    QuaZip::setDefaultFileNameCodec("windows-1252");
    const ZipOutcome outcome = write_zip_collection(path(QStringLiteral("out/converted_1.zip")), sources);
    QuaZip::setDefaultFileNameCodec(static_cast<QTextCodec *>(nullptr));

    QVERIFY2(outcome.success, qPrintable(outcome.error));
    // Python must read every name back with the UTF-8 flag set, whatever default the writer had.
    QCOMPARE(namesReadElsewhere(outcome.archive_path), expected);
    QCOMPARE(archiveEntries(outcome.archive_path).size(), names.size());
    for (const QString &source : sources) {
        QVERIFY(!QFileInfo::exists(source));
    }
}

void TestZipCollector::archiveHasTheUsualPermissions_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // The expected mode is 0666 with the umask bits cleared: 022 gives 0644, 002 gives 0664, 077
    // gives 0600.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
}

void TestZipCollector::archiveHasTheUsualPermissions()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    writeFile(path(QStringLiteral("out/a.png")), "a");
    const QString archive = path(QStringLiteral("out/converted_1.zip"));
    // The previous umask is saved and restored right after the write so it does not leak into
    // other tests.
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    const ZipOutcome outcome = write_zip_collection(archive, {path(QStringLiteral("out/a.png"))});
    ::umask(before);
    QVERIFY2(outcome.success, qPrintable(outcome.error));
    // Zero-initialised so the check reads only what stat() filled in.
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(archive).constData(), &status), 0);
    QCOMPARE(static_cast<int>(status.st_mode & 0777), mode);
}

void TestZipCollector::secondCollectionWaitsForTheFirst()
{
    // Two runs end one after the other, into one folder, within the same second.
    for (const char *name : {"1a.png", "1b.png", "2a.png"}) {
        writeFile(path(QStringLiteral("out/") + QLatin1String(name)), name);
    }
    const QString out = path(QStringLiteral("out"));
    QObject owner;
    auto *collector = new ZipCollector(&owner);
    QSignalSpy finished(collector, &ZipCollector::finished);
    QVERIFY(collector->start(out, {path(QStringLiteral("out/1a.png")), path(QStringLiteral("out/1b.png"))}));
    // The second start is accepted while the first still runs; both must finish, in order of
    // starting, into separate archives.
    QVERIFY(collector->start(out, {path(QStringLiteral("out/2a.png"))}));
    QVERIFY(collector->running());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QVERIFY(!collector->running());

    QStringList contents;
    for (const QList<QVariant> &report : finished) {
        QVERIFY2(report.at(0).toBool(), qPrintable(report.at(1).toString()));
        contents << archiveEntries(report.at(1).toString()).join(QLatin1Char(','));
    }
    QCOMPARE(contents, (QStringList {"1a.png=1a.png,1b.png=1b.png", "2a.png=2a.png"}));
    // Only the two archives remain: all three sources were deleted and no temporary file is left.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 2);  // two archives, nothing else
}

void TestZipCollector::stoppedCollectionKeepsEverySource_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("cancelled") << false;
    QTest::newRow("collector destroyed with its window") << true;
}

void TestZipCollector::stoppedCollectionKeepsEverySource()
{
    QFETCH(bool, destroyed);
    const QString out = path(QStringLiteral("out"));
    writeFile(path(QStringLiteral("out/a.png")), "a");
    writeLargeFile(path(QStringLiteral("out/big.mp4")));
    writeFile(path(QStringLiteral("out/waiting.png")), "waiting");
    // The owner holds the collector, so resetting it destroys the collector mid-write, as closing
    // its window would.
    auto owner = std::make_unique<QObject>();
    auto *collector = new ZipCollector(owner.get());
    QSignalSpy progress(collector, &ZipCollector::progress);
    QSignalSpy finished(collector, &ZipCollector::finished);
    QVERIFY(collector->start(out, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/big.mp4"))}));
    QVERIFY(collector->start(out, {path(QStringLiteral("out/waiting.png"))}));
    // a.png is in the archive being written, big.mp4 half.
    QTRY_COMPARE_WITH_TIMEOUT(progress.constLast(), (QList<QVariant> {1, 2}), 20000);

    if (destroyed) {
        owner.reset();
    } else {
        collector->cancel();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.constFirst().at(0).toBool(), false);
        QTest::qWait(100);
        // After a cancel the queued second collection never runs, so only one finished report
        // arrives.
        QCOMPARE(finished.size(), 1);  // the waiting collection was dropped
        QVERIFY(!collector->running());
    }
    // Neither way of stopping leaves an archive or a temporary file, and every source, including
    // the queued one, is still there.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList {"a.png", "big.mp4", "waiting.png"}));
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a"));
    // big.mp4 keeps its full 512 MiB size, so the stop did not truncate or remove it.
    QCOMPARE(QFileInfo(path(QStringLiteral("out/big.mp4"))).size(), qint64(512) << 20);
}

VELMORA_TEST_GUILESS_MAIN(TestZipCollector)
#include "tst_zipcollector.moc"
