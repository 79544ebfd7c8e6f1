/*
 * Checks the session that keeps the file list across runs. offer_restore decides whether a list is
 * offered, depending on how the last run ended and how many rows it left. saved_list_to_json and
 * saved_list_from_json must round-trip a list and keep what they can from damaged bytes. A
 * ListSession over one data folder goes through three runs: begin reports an offered list and a
 * missing count, changed writes the latest list, and end_normally clears the offer.
 */
#include "app/listsession.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QtTest>

using velmora::ListSession;
using velmora::Mode;
using velmora::SavedList;
using velmora::SavedRow;

class TestListSession final : public QObject
{
    Q_OBJECT

private slots:
    void offerRestore_data();
    void offerRestore();
    void savedListRoundTrip();
    void damagedListFile_data();
    void damagedListFile();
    void crashThenRestart();
};

void TestListSession::offerRestore_data()
{
    QTest::addColumn<bool>("abnormal");
    QTest::addColumn<int>("rows");  // -1: no readable list
    // Only a crash that left at least one row is offered; a normal close, an empty list or an
    // unreadable one offers nothing.
    QTest::addColumn<bool>("offered");
    QTest::newRow("normal close, list left") << false << 3 << false;
    QTest::newRow("crash, list with files") << true << 3 << true;
    QTest::newRow("crash, empty list") << true << 0 << false;
    QTest::newRow("crash, no readable list") << true << -1 << false;
    QTest::newRow("first start") << false << -1 << false;
}

void TestListSession::offerRestore()
{
    QFETCH(bool, abnormal);
    QFETCH(int, rows);
    QFETCH(bool, offered);
    std::optional<SavedList> last;
    // With rows at -1 the optional stays empty, standing for a list that could not be read.
    if (rows >= 0) {
        last = SavedList {};
        last->rows.resize(rows);
    }
    QCOMPARE(velmora::offer_restore(abnormal, last), offered);
}

void TestListSession::savedListRoundTrip()
{
    SavedList list;
    list.mode = Mode::Compress;
    list.output_dir = QStringLiteral("/home/u/out");
    // A path with non-Latin letters and a space, plus a row without fields, must come back exactly
    // equal after the round trip.
    list.rows = {SavedRow {QString::fromUtf8("/home/u/Видео/a b.mkv"), {{"fmt", "MP4"}, {"volume", "1.5"}}},
                 SavedRow {QStringLiteral("/home/u/c.png"), {}}};
    QCOMPARE(velmora::saved_list_from_json(velmora::saved_list_to_json(list)), std::optional<SavedList>(list));
}

void TestListSession::damagedListFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");  // -1: no list at all
    // Truncated JSON, version 2 and a top-level array each give no list at all.
    QTest::newRow("truncated") << QByteArray(R"({"version":1,"rows":[{"path":)") << -1;
    QTest::newRow("a later format") << QByteArray(R"({"version":2,"rows":[]})") << -1;
    QTest::newRow("not an object") << QByteArray("[]") << -1;
    QTest::newRow("unknown mode reads as convert")
        << QByteArray(R"({"version":1,"mode":"shred","rows":[{"path":"/a"}]})") << 1;
    // Only /b survives: the empty path, the non-string field value and the bare number 7 are each
    // dropped, so one row is left.
    QTest::newRow("bad rows left out") << QByteArray(
        R"({"version":1,"rows":[{"path":""},{"path":"/a","fields":{"fmt":3}},{"path":"/b"},7]})")
                                       << 1;
}

void TestListSession::damagedListFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    const std::optional<SavedList> list = velmora::saved_list_from_json(bytes);
    QCOMPARE(list.has_value(), rows >= 0);
    if (list) {
        QCOMPARE(list->rows.size(), rows);
    }
}

// A run that never closes normally leaves its list to the next start, which offers it once,
// without the files that went meanwhile; a normal close leaves nothing to offer.
void TestListSession::crashThenRestart()
{
    QTemporaryDir data;
    QTemporaryDir files;
    const QString kept = files.filePath(QStringLiteral("kept.wav"));
    const QString gone = files.filePath(QStringLiteral("gone.wav"));
    // Opening each path for writing creates an empty file, so both exist at the start.
    for (const QString &path : {kept, gone}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SavedList list;
    list.mode = Mode::Split;
    list.rows = {SavedRow {kept, {{"fmt", "MP3"}}}, SavedRow {gone, {}}};
    {
        ListSession first(data.path());
        int missing = -1;
        // A fresh data folder has nothing to offer.
        QVERIFY(!first.begin(&missing));
        first.changed(SavedList {});
        first.changed(list);  // a burst: only the last is written
        // The write does not happen at once, so the test waits for the file to appear.
        QTRY_VERIFY(QFile::exists(data.filePath(QStringLiteral("last-list.json"))));
        // No end_normally: the run was killed.
    }
    // The file is removed between the runs, so the second start finds one of its two rows gone.
    QVERIFY(QFile::remove(gone));
    {
        ListSession second(data.path());
        int missing = -1;
        const std::optional<SavedList> offered = second.begin(&missing);
        QVERIFY(offered);
        // Of the two saved rows, the one whose file is gone is counted as missing and left out,
        // and the mode survives.
        QCOMPARE(missing, 1);
        QCOMPARE(offered->mode, Mode::Split);
        QCOMPARE(offered->rows, (QVector<SavedRow> {list.rows.first()}));
        // Marks this run as closed normally, so the next start has nothing to offer.
        second.end_normally();
    }
    ListSession third(data.path());
    int missing = -1;
    QVERIFY(!third.begin(&missing));
    // After a normal close the missing count is zero as well.
    QCOMPARE(missing, 0);
}

VELMORA_TEST_GUILESS_MAIN(TestListSession)
#include "tst_listsession.moc"
