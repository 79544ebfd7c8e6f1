/*
 * Tests the preset store: the size-change text, saving one row's options as a preset and applying
 * it to another row, which built-in presets fit which file kinds, reading a damaged stored list,
 * and the save, rename and delete rules. Every test function and every data row starts from
 * cleared settings in an isolated store, so stored presets never carry over. The tests expect the
 * built-in presets to come first in all_presets and to refuse being saved over, renamed, renamed
 * onto or deleted, while damaged stored entries are left out when reading but kept as raw text in
 * the store.
 */
#include "engine/jobs/presets.h"
#include "engine/jobs/sizechange.h"
#include "settingsstore/settingsstore.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QtTest>

using velmora::Preset;
using velmora::SettingKey;
namespace Store = velmora::SettingsStore;

class TestPresets final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sizeTexts_data();
    void sizeTexts();
    void rowOptionsRoundTrip();
    void fitsRowsOfItsKind_data();
    void fitsRowsOfItsKind();
    void damagedStoredPresets_data();
    void damagedStoredPresets();
    void saveRenameDelete();
};

void TestPresets::initTestCase()
{
    // Called once before any test; init then clears the settings before each test.
    velmora::testing::isolateSettings();
}

void TestPresets::init()
{
    // Runs before every test function and every data row, so each damagedStoredPresets row and
    // saveRenameDelete start with an empty store.
    velmora::testing::clearSettings();
}

// Rows give byte counts before and after and the exact text size_change_text must produce, with
// 1024-based units and a signed percentage change.
void TestPresets::sizeTexts_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("expected");
    const qint64 kib = 1024;
    const qint64 mib = kib * kib;
    // 2.4 MiB truncates to 2516582 bytes and 610 KiB is 624640; the new size is about 24.8 % of
    // the old one, a drop of about 75.2 %, shown as −75.
    QTest::newRow("the usual saving") << qint64(2.4 * mib) << 610 * kib << QString::fromUtf8("2.4 MB → 610 KB (−75 %)");
    // Below 1024 bytes the size stays in B.
    QTest::newRow("bytes") << qint64(900) << qint64(450) << QString::fromUtf8("900 B → 450 B (−50 %)");
    // Equal sizes give "0 %" with no sign.
    QTest::newRow("no change") << 10 * kib << 10 * kib << QString::fromUtf8("10 KB → 10 KB (0 %)");
    // Growth gets a plus sign: 150 over 100 is +50 %.
    QTest::newRow("grew") << 100 * kib << 150 * kib << QString::fromUtf8("100 KB → 150 KB (+50 %)");
    // 1048575 bytes is 1023.999 KB, which rounds to 1024.0 and so moves up to 1.0 MB; 10116 bytes
    // is 9.88 KB, shown as 9.9 KB; the drop is about 99.04 %, shown as −99.
    QTest::newRow("rounds up to the next unit")
        << mib - 1 << 9 * kib + 900 << QString::fromUtf8("1.0 MB → 9.9 KB (−99 %)");
    // 1536 MiB out of 5120 MiB is 0.3 of the size, a 70 % drop.
    QTest::newRow("gigabytes") << qint64(5) * 1024 * mib << qint64(1536) * mib
                               << QString::fromUtf8("5.0 GB → 1.5 GB (−70 %)");
    // With a zero starting size the expected text has no percentage part at all.
    QTest::newRow("empty input") << qint64(0) << qint64(0) << QString::fromUtf8("0 B → 0 B");
}

void TestPresets::sizeTexts()
{
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(QString, expected);
    QCOMPARE(velmora::size_change_text(before, after), expected);
}

// A row's options saved as a preset and applied to another row give that row the same options,
// and the store keeps them across a restart (a fresh read).
void TestPresets::rowOptionsRoundTrip()
{
    velmora::FileItem source;
    source.path = QStringLiteral("/music/a.wav");
    source.fmt.set(QStringLiteral("MP3"));
    source.bitrate = QStringLiteral("320k");
    source.volume = 1.5;
    source.start_time = QStringLiteral("00:00:05");
    QString error;
    // preset_from_item takes the options set on source; if save_preset fails, the reason it writes
    // into error is printed.
    QVERIFY2(velmora::save_preset(velmora::preset_from_item(QStringLiteral("Loud"), source), &error),
             qPrintable(error));

    // Read back from the store by name rather than reusing the object just saved, so this checks
    // what was written; a saved preset must not be marked built_in.
    const std::optional<Preset> stored = velmora::find_preset(QStringLiteral("Loud"));
    QVERIFY(stored);
    QVERIFY(!stored->built_in);
    velmora::FileItem target;
    target.path = QStringLiteral("/music/b.flac");
    QVERIFY(velmora::apply_preset(*stored, target));
    // The path is not one of the preset's fields, so b.flac keeps its own path.
    QCOMPARE(target.path, QStringLiteral("/music/b.flac"));
    QCOMPARE(target.fmt.get(), QStringLiteral("MP3"));
    QCOMPARE(target.bitrate, QStringLiteral("320k"));
    // volume and start_time are optionals; these comparisons need them set, with the source's
    // values.
    QCOMPARE(target.volume, std::optional<double>(1.5));
    QCOMPARE(target.start_time, std::optional<QString>(QStringLiteral("00:00:05")));
    // end_time was never set on source, so applying the preset must leave it empty.
    QVERIFY(!target.end_time);
}

// Each row names a built-in preset and a file extension with its leading dot; an audio preset is
// expected to fit video files too, and a picture preset only pictures.
void TestPresets::fitsRowsOfItsKind_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("fits");
    QTest::newRow("podcast on audio") << "Podcast (MP3, 96 kbit/s)"
                                      << ".wav" << true;
    QTest::newRow("podcast on video") << "Podcast (MP3, 96 kbit/s)"
                                      << ".mkv" << true;
    QTest::newRow("podcast on a picture") << "Podcast (MP3, 96 kbit/s)"
                                          << ".png" << false;
    QTest::newRow("web video on video") << "Web video (MP4, 720p)"
                                        << ".mov" << true;
    QTest::newRow("picture preset on a photo") << QString::fromUtf8("E-mail picture (JPG, 1280×720)") << ".png" << true;
    QTest::newRow("picture preset on audio") << QString::fromUtf8("E-mail picture (JPG, 1280×720)") << ".mp3" << false;
}

void TestPresets::fitsRowsOfItsKind()
{
    QFETCH(QString, preset);
    QFETCH(QString, ext);
    QFETCH(bool, fits);
    // The names must match built-in presets exactly, punctuation and the multiplication sign
    // included, for find_preset to find them.
    const std::optional<Preset> found = velmora::find_preset(preset);
    QVERIFY(found);
    QVERIFY(found->built_in);
    QCOMPARE(velmora::preset_fits(*found, ext), fits);
}

// Whatever the store holds, reading it never fails: damaged entries are left out and named,
// the good ones around them survive, and the built-in presets are always there.
void TestPresets::damagedStoredPresets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("skipped");
    // A valid entry placed beside the broken ones, to show a damaged entry doesn't take its
    // neighbours down.
    const QString good = QStringLiteral(R"({"name":"Good","fields":{"fmt":"MP3","bitrate":"128k"}})");
    // Text that isn't JSON at all, or a top level that isn't a list, counts as one skipped line
    // and keeps nothing.
    QTest::newRow("not JSON") << "{{{" << QStringList() << 1;
    QTest::newRow("an object, not a list") << R"({"name":"x"})" << QStringList() << 1;
    QTest::newRow("good") << "[" + good + "]" << QStringList {"Good"} << 0;
    QTest::newRow("not an object") << "[42, " + good + "]" << QStringList {"Good"} << 1;
    QTest::newRow("no name") << R"([{"fields":{"fmt":"MP3"}}, )" + good + "]" << QStringList {"Good"} << 1;
    QTest::newRow("no fields") << R"([{"name":"A"}, )" + good + "]" << QStringList {"Good"} << 1;
    QTest::newRow("unknown field") << R"([{"name":"A","fields":{"fmt":"MP3","speed":"9"}}, )" + good + "]"
                                   << QStringList {"Good"} << 1;
    // "first" is not a usable gif_frame value, so the whole entry goes.
    QTest::newRow("bad value") << R"([{"name":"A","fields":{"fmt":"GIF","gif_frame":"first"}}, )" + good + "]"
                               << QStringList {"Good"} << 1;
    // A bitrate given as a number instead of text also makes the entry damaged.
    QTest::newRow("number where text belongs")
        << R"([{"name":"A","fields":{"fmt":"MP3","bitrate":128}}])" << QStringList() << 1;
    // fields without fmt: there is no target format, so the entry is skipped.
    QTest::newRow("no target") << R"([{"name":"A","fields":{"bitrate":"128k"}}])" << QStringList() << 1;
    // One "Good" survives and the other copy counts as skipped.
    QTest::newRow("twice") << "[" + good + ", " + good + "]" << QStringList {"Good"} << 1;
    // A stored entry may not take a built-in's name; it is skipped rather than replacing the
    // built-in.
    QTest::newRow("a built-in name") << R"x([{"name":"Podcast (MP3, 96 kbit/s)","fields":{"fmt":"WAV"}}])x"
                                     << QStringList() << 1;
}

void TestPresets::damagedStoredPresets()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, kept);
    QFETCH(int, skipped);
    // Writes the raw text straight into the store, so the reader sees exactly the damaged data
    // that save_preset would never write.
    Store::set_text(SettingKey::Presets, stored);
    QStringList lines;
    // all_presets adds one line to lines per skipped item; only their number is checked.
    const QVector<Preset> presets = velmora::all_presets(&lines);
    QStringList names;
    // Built-ins are left out here, so names holds only what survived from the store.
    for (const Preset &preset : presets) {
        if (!preset.built_in) {
            names << preset.name;
        }
    }
    QCOMPARE(names, kept);
    QCOMPARE(lines.size(), skipped);
    // The total is built-ins plus survivors, and the first part must equal built_in_presets() in
    // the same order, so stored presets only ever follow them.
    QCOMPARE(presets.size(), velmora::built_in_presets().size() + kept.size());
    QCOMPARE(presets.mid(0, velmora::built_in_presets().size()), velmora::built_in_presets());
}

void TestPresets::saveRenameDelete()
{
    // A damaged entry (say, from a later version) survives every change to the others.
    Store::set_text(SettingKey::Presets, QStringLiteral(R"([{"name":"Later","fields":{"fmt":"MP3","turbo":"on"}}])"));
    Preset preset;
    preset.name = QStringLiteral("Mine");
    preset.fields = {{QStringLiteral("fmt"), QStringLiteral("OGG")}};
    QString error;
    QVERIFY(velmora::save_preset(preset, &error));
    // Refused: a name of only a space, a built-in's name, and a field name the store doesn't know;
    // the final all_presets check shows none of them was stored.
    QVERIFY(!velmora::save_preset({QStringLiteral(" "), preset.fields, false}, &error));
    QVERIFY(!velmora::save_preset({QStringLiteral("Lossless audio (FLAC)"), preset.fields, false}, &error));
    QVERIFY(!velmora::save_preset({QStringLiteral("Bad"), {{QStringLiteral("nope"), QString()}}, false}, &error));

    // Saving under a name the user already has replaces that preset.
    preset.fields.append({QStringLiteral("bitrate"), QStringLiteral("64k")});
    QVERIFY(velmora::save_preset(preset, &error));
    // find_preset returns the new fields, bitrate included, and after the later rename and delete
    // nothing named "Mine" remains, so this save replaced the old entry rather than adding a
    // second one.
    QCOMPARE(velmora::find_preset(QStringLiteral("Mine"))->fields, preset.fields);

    // Rename fails when the source is built-in, when the new name belongs to a built-in, or when
    // no preset has the old name.
    QVERIFY(!velmora::rename_preset(QStringLiteral("Lossless audio (FLAC)"), QStringLiteral("X"), &error));
    QVERIFY(!velmora::rename_preset(QStringLiteral("Mine"), QStringLiteral("Lossless audio (FLAC)"), &error));
    QVERIFY(!velmora::rename_preset(QStringLiteral("Nobody"), QStringLiteral("X"), &error));
    QVERIFY(velmora::rename_preset(QStringLiteral("Mine"), QStringLiteral("Ours"), &error));
    QVERIFY(!velmora::find_preset(QStringLiteral("Mine")));
    QVERIFY(velmora::find_preset(QStringLiteral("Ours")));

    // Built-in presets can't be deleted.
    QVERIFY(!velmora::delete_preset(QStringLiteral("Podcast (MP3, 96 kbit/s)"), &error));
    QVERIFY(velmora::delete_preset(QStringLiteral("Ours"), &error));
    QVERIFY(!velmora::find_preset(QStringLiteral("Ours")));
    // With "Mine" renamed and then deleted, only built-ins are read back; the damaged "Later"
    // entry is skipped on reading.
    QCOMPARE(velmora::all_presets(), velmora::built_in_presets());
    // Yet its raw text is still in the store: the writes above kept the entry they couldn't read.
    QVERIFY(Store::text(SettingKey::Presets).contains(QLatin1String(R"("turbo":"on")")));
}

VELMORA_TEST_GUILESS_MAIN(TestPresets)
#include "tst_presets.moc"
