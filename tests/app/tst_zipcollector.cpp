// Collecting a run's outputs into one ZIP archive: what goes in under which name, where the
// archive goes, and that a failure costs the user no file.
#include "app/zipcollector.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace velmora;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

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

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

}  // namespace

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

private:
    QString path(const QString &relative) const { return _dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> _dir;  // a fresh folder for every test
};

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
    QTest::newRow("output folder, trimmed") << "  /dest  " << QStringList{"/a/x.png"} << "/dest";
    QTest::newRow("folder of the first result") << "" << QStringList{"/a/x.png", "/b/y.png"} << "/a";
    QTest::newRow("split result: folder of its video") << " " << QStringList{"/v/m_video.mp4||/w/m_audio.mp3"} << "/v";
    QTest::newRow("nothing known") << "" << QStringList() << "";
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
    const QStringList results{path(QStringLiteral("out/a.png")),
                              path(QStringLiteral("out/m_video.mp4")) + QStringLiteral("||") + path(QStringLiteral("out/m_audio.mp3")),
                              path(QStringLiteral("out/gone.png")),          // deleted since
                              path(QStringLiteral("out/./a.png")),           // the same file again
                              path(QStringLiteral("other/a.png")),
                              path(QStringLiteral("other/A.PNG"))};
    const QStringList sources = zip_sources(results);
    QCOMPARE(sources, (QStringList{path(QStringLiteral("out/a.png")), path(QStringLiteral("out/m_video.mp4")),
                                   path(QStringLiteral("out/m_audio.mp3")), path(QStringLiteral("other/a.png")),
                                   path(QStringLiteral("other/A.PNG"))}));
    QCOMPARE(zip_entry_names(sources), (QStringList{"a.png", "m_video.mp4", "m_audio.mp3", "a (2).png", "A (3).PNG"}));
    // A generated name already taken by a real file moves on to the next number.
    QCOMPARE(zip_entry_names({"/1/x.tar.gz", "/2/x (2).gz", "/3/x.tar.gz", "/4/noext", "/5/noext"}),
             (QStringList{"x.tar.gz", "x (2).gz", "x.tar (2).gz", "noext", "noext (2)"}));
}

void TestZipCollector::collectsThreePicturesAndASplit()
{
    const QStringList names{"one.png", "two.jpg", "three.webp", "clip_video.mp4", "clip_audio.mp3"};
    for (const QString &name : names) {
        writeFile(path(QStringLiteral("out/") + name), name.toUtf8() + QByteArray(50000, 'z'));
    }
    const QStringList results{path(QStringLiteral("out/one.png")), path(QStringLiteral("out/two.jpg")),
                              path(QStringLiteral("out/three.webp")),
                              path(QStringLiteral("out/clip_video.mp4")) + QStringLiteral("||")
                                  + path(QStringLiteral("out/clip_audio.mp3"))};
    QObject owner;
    auto *collector = new ZipCollector(&owner);
    QSignalSpy progress(collector, &ZipCollector::progress);
    QSignalSpy finished(collector, &ZipCollector::finished);
    QVERIFY(collector->start(QString(), results));
    QVERIFY(!collector->start(QString(), results));  // one collection at a time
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
        QVERIFY2(!QFileInfo::exists(path(QStringLiteral("out/") + name)), qPrintable(name));
    }
    QCOMPARE(archiveEntries(archive), expected);
    QCOMPARE(progress.constLast(), (QList<QVariant>{5, 5}));
    QCOMPARE(leftovers(path(QStringLiteral("out"))), QStringList());
    QVERIFY(!collector->start(QString(), QStringList()));  // no location: nothing starts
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
        if (geteuid() == 0) {
            QSKIP("permissions do not hold back root");
        }
        QVERIFY(QDir(_dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    }
    const ZipOutcome outcome = write_zip_collection(path(archive), {path(QStringLiteral("out/a.png"))});
    if (read_only_folder) {
        QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(!outcome.success);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a"));
    QVERIFY(!QFileInfo::exists(path(archive)));
}

void TestZipCollector::cancelKeepsExistingArchiveAndFiles()
{
    writeFile(path(QStringLiteral("out/a.png")), "a");
    writeFile(path(QStringLiteral("out/b.png")), "b");
    const QString archive = path(QStringLiteral("out/converted_20260131_142305.zip"));
    writeFile(archive, "an archive the user already had");
    std::atomic_bool cancel{false};
    // Stopped after the first file: the archive is half written at that moment.
    const ZipOutcome outcome = write_zip_collection(
        archive, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/b.png"))},
        [&cancel](int packed, int) { cancel = packed >= 1; }, &cancel);
    QVERIFY(!outcome.success);
    QCOMPARE(readFile(archive), QByteArray("an archive the user already had"));
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a"));
    QCOMPARE(readFile(path(QStringLiteral("out/b.png"))), QByteArray("b"));
    QCOMPARE(leftovers(path(QStringLiteral("out"))), QStringList());

    // Without the stop the same archive name is replaced by the collection.
    const ZipOutcome replaced =
        write_zip_collection(archive, {path(QStringLiteral("out/a.png")), path(QStringLiteral("out/b.png"))});
    QVERIFY(replaced.success);
    QCOMPARE(archiveEntries(archive), (QStringList{"a.png=a", "b.png=b"}));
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
    QCOMPARE(outcome.kept, QStringList{path(QStringLiteral("out/a.png"))});
    QCOMPARE(readFile(path(QStringLiteral("out/a.png"))), QByteArray("a, written again"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out/b.png"))));
    QCOMPARE(archiveEntries(archive), (QStringList{"a.png=a", "b.png=b"}));
}

QTEST_GUILESS_MAIN(TestZipCollector)
#include "tst_zipcollector.moc"
