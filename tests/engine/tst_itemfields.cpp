/*
 * Checks the table that maps text keys to FileItem members. Each key must appear once and read
 * back what was written. copy_item_fields must carry every field except the path and leave a
 * target's optional member alone when the source has none. set_item_field must trim some texts,
 * keep others as typed, and reject bad numbers and unknown keys. Entries are used through their
 * write and read callbacks, and item_field looks an entry up by key.
 */
#include "engine/jobs/itemfields.h"
#include "support/testmain.h"

#include <QSet>
#include <QtTest>

using namespace velmora;

// The data-driven slot sets one key on a fresh item per row and checks the answer, the error text
// and what reads back.
class TestItemFields final : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldIsCoveredOnce();
    void textsAreCleanedAndNumbersChecked_data();
    void textsAreCleanedAndNumbersChecked();
};

// One row per FileItem member but the path (itemfields.cpp holds ITEM_FIELD_COUNT to the real
// members): each key sets its own member, reads it back and is carried by apply-to-all, and an
// optional member the source never had leaves the target's own.
void TestItemFields::everyFieldIsCoveredOnce()
{
    // One sample per key, each chosen so that it reads back unchanged; for example, volume's
    // "0.25" must survive its trip through a double.
    const QHash<QString, QString> samples{
        {"fmt", "WEBP"},          {"ico_size", "32x32"},        {"bg_color", "#123456"},
        {"gif_frame", "7"},       {"bitrate", "320k"},          {"resolution", "1280x720"},
        {"audio_bg_mode", "custom"}, {"audio_bg_path", "/pics/bg.png"}, {"volume", "0.25"},
        {"fps", "24"},            {"audio_stream", "1"},        {"sub_stream", "none"},
        {"start_time", "00:00:05"}, {"end_time", "00:01:00"},
    };
    // Ties the table length to the constant, so a key added without a sample fails the contains
    // check below.
    QCOMPARE(item_fields().size(), ITEM_FIELD_COUNT);
    QSet<QString> keys;
    FileItem from;
    from.path = QStringLiteral("/in/first.mp4");
    for (const ItemField &field : item_fields()) {
        QVERIFY2(samples.contains(field.key), qPrintable(field.key));
        // Rejects a key that the table lists twice.
        QVERIFY2(!keys.contains(field.key), qPrintable(field.key));
        keys.insert(field.key);
        QVERIFY(field.write(from, samples.value(field.key)));
    }
    FileItem to;
    to.path = QStringLiteral("/in/other.mkv");
    copy_item_fields(from, to);
    for (const ItemField &field : item_fields()) {
        // Read after every key was written: two keys writing one member would show here.
        QCOMPARE(field.read(from), std::optional<QString>(samples.value(field.key)));
        QCOMPARE(field.read(to), std::optional<QString>(samples.value(field.key)));
        // The lookup must return the table's own entry, so the two addresses compare equal.
        QCOMPARE(item_field(field.key), &field);
    }
    // The path is not a field, so the target keeps its own.
    QCOMPARE(to.path, QStringLiteral("/in/other.mkv"));

    const FileItem fresh;
    // A fresh item has no value in volume or start_time, so the target keeps what the first copy
    // gave it. bitrate and fmt do hold values in a fresh item, so they are overwritten with its
    // defaults.
    copy_item_fields(fresh, to);
    QCOMPARE(to.volume, std::optional<double>(0.25));
    QCOMPARE(to.start_time, std::optional<QString>(QStringLiteral("00:00:05")));
    QCOMPARE(to.bitrate, fresh.bitrate);
    QCOMPARE(to.fmt.get(), fresh.fmt.get());
}

void TestItemFields::textsAreCleanedAndNumbersChecked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");  // the field read back afterwards
    QTest::addColumn<QString>("error");

    QTest::newRow("frame rate trimmed") << "fps" << " 30 " << true << "30" << "";
    QTest::newRow("trim times trimmed") << "end_time" << "\t1:10 " << true << "1:10" << "";
    // Stream indices are stored as typed, leading space included, while fps and trim times are
    // trimmed.
    QTest::newRow("stream kept as typed") << "audio_stream" << " 1" << true << " 1" << "";
    // A rejected number leaves the field at its default: "0" for gif_frame, and no value for the
    // optional volume, which reads back as empty.
    QTest::newRow("frame not a number") << "gif_frame" << "x" << false << "0" << "not a number for gif_frame: x";
    QTest::newRow("volume not a number") << "volume" << "loud" << false << "" << "not a number for volume: loud";
    QTest::newRow("unknown key") << "colour" << "red" << false << "" << "unknown field: colour";
}

void TestItemFields::textsAreCleanedAndNumbersChecked()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, error);
    FileItem item;
    QString reason;
    QCOMPARE(set_item_field(item, key, text, &reason), accepted);
    QCOMPARE(reason, error);
    // An unknown key has no table entry, so the read-back check is skipped for it.
    if (const ItemField *field = item_field(key)) {
        QCOMPARE(field->read(item).value_or(QString()), stored);
    }
}

VELMORA_TEST_GUILESS_MAIN(TestItemFields)
#include "tst_itemfields.moc"
