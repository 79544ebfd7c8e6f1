/*
 * Checks the settings store's reading and writing rules against a store that is isolated once per
 * process and emptied before each test. It covers defaults read from an empty store, how flags,
 * texts and numbers are parsed from raw stored values, what setting and removing leave behind, and
 * that a write is seen by a later read on another thread. putRaw and getRaw go around the typed
 * calls through open_store, so a test can plant values the store would never write and inspect
 * exactly what it wrote.
 */
#include "settingsstore/settingsstore.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QSettings>
#include <QThread>
#include <QtTest>

using velmora::SettingKey;
namespace Store = velmora::SettingsStore;

// Needed so SettingKey can be a QTest data column and be taken back out with QFETCH.
Q_DECLARE_METATYPE(velmora::SettingKey)

namespace {

// Writes a raw value the way something outside the program might have left it.
void putRaw(SettingKey key, const QVariant &value)
{
    // Uses the same handle and the spec's key name that the store reads from, so the planted value
    // is the one the typed readers see.
    QSettings store = velmora::SettingsStore::open_store();
    store.setValue(QString::fromLatin1(velmora::setting_spec(key).name), value);
}

// Returns an invalid QVariant when the key is absent, since QSettings::value is called without a
// default.
QVariant getRaw(SettingKey key)
{
    QSettings store = velmora::SettingsStore::open_store();
    return store.value(QString::fromLatin1(velmora::setting_spec(key).name));
}

}  // namespace

class TestSettingsStore final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyStoreDefaults_data();
    void emptyStoreDefaults();
    void flagSemantics_data();
    void flagSemantics();
    void setFlagWritesText();
    void removeDropsAccentColour();
    void textsStoredUnchanged();
    void numbersWithJunkReadAsDefault_data();
    void numbersWithJunkReadAsDefault();
    void writeSeenByLaterReadOnAnotherThread();
    void testStoreIsAPrivateFile();
};

void TestSettingsStore::initTestCase()
{
    // Must run before anything opens the store, or reads and writes would reach the user's real
    // settings.
    velmora::testing::isolateSettings();
}

void TestSettingsStore::init()
{
    // Runs before each test function and before each data row, so a value planted by one row never
    // shows in the next.
    velmora::testing::clearSettings();
}

void TestSettingsStore::emptyStoreDefaults_data()
{
    QTest::addColumn<SettingKey>("key");
    QTest::addColumn<QString>("name");
    // The default as text() returns it, even for flags and numbers; the typed checks derive their
    // expectation from this text.
    QTest::addColumn<QString>("expected");

    // One row per setting, so the table size check below fails when a key is added without a row
    // here.
    QTest::newRow("theme") << SettingKey::Theme << "theme"
                           << "auto";
    QTest::newRow("custom_accent_color") << SettingKey::CustomAccentColor << "custom_accent_color"
                                         << "";
    QTest::newRow("lang") << SettingKey::Lang << "lang"
                          << "";
    QTest::newRow("gpu_accel") << SettingKey::GpuAccel << "gpu_accel"
                               << "false";
    QTest::newRow("preferred_encoder") << SettingKey::PreferredEncoder << "preferred_encoder"
                                       << "Auto";
    QTest::newRow("play_sound") << SettingKey::PlaySound << "play_sound"
                                << "true";
    QTest::newRow("overwrite") << SettingKey::Overwrite << "overwrite"
                               << "true";
    QTest::newRow("rename_pattern") << SettingKey::RenamePattern << "rename_pattern"
                                    << "{name}";
    QTest::newRow("wm_text") << SettingKey::WmText << "wm_text"
                             << "";
    QTest::newRow("wm_font") << SettingKey::WmFont << "wm_font"
                             << "Arial";
    QTest::newRow("wm_size") << SettingKey::WmSize << "wm_size"
                             << "72";
    QTest::newRow("wm_opacity") << SettingKey::WmOpacity << "wm_opacity"
                                << "0.7";
    QTest::newRow("finish_action_index") << SettingKey::FinishActionIndex << "finish_action_index"
                                         << "0";
    QTest::newRow("last_output_dir") << SettingKey::LastOutputDir << "last_output_dir"
                                     << "";
    QTest::newRow("last_browse_dir") << SettingKey::LastBrowseDir << "last_browse_dir"
                                     << "";
    QTest::newRow("presets") << SettingKey::Presets << "presets"
                             << "[]";
    QTest::newRow("window_geometry") << SettingKey::WindowGeometry << "window_geometry"
                                     << "";
    QTest::newRow("window_maximized") << SettingKey::WindowMaximized << "window_maximized"
                                      << "false";
}

void TestSettingsStore::emptyStoreDefaults()
{
    QFETCH(SettingKey, key);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // Pins the stored key name, so renaming a key, which would orphan existing user values, fails
    // here.
    QCOMPARE(QString::fromLatin1(velmora::setting_spec(key).name), name);
    // text() answers every kind with its default as text, so wm_size reads "72" and wm_opacity
    // reads "0.7".
    QCOMPARE(Store::text(key), expected);
    switch (velmora::setting_spec(key).kind) {
    case velmora::SettingKind::Flag:
        // A flag is on only when the expected text is exactly "true"; for example, gpu_accel's
        // "false" expects off.
        QCOMPARE(Store::flag(key), expected == QLatin1String("true"));
        break;
    case velmora::SettingKind::Integer:
        QCOMPARE(Store::integer(key), expected.toInt());
        break;
    case velmora::SettingKind::Fraction:
        QCOMPARE(Store::fraction(key), expected.toDouble());
        break;
    case velmora::SettingKind::Text:
        break;
    }
    // Falling back to the default must not store it, or a later change of default would never
    // reach existing users.
    QVERIFY2(!Store::contains(key), "reading must not write the default");
    // Eighteen is the count of rows in emptyStoreDefaults_data.
    QCOMPARE(velmora::settings_table().size(), std::size_t {18});
}

void TestSettingsStore::flagSemantics_data()
{
    QTest::addColumn<SettingKey>("key");
    QTest::addColumn<QVariant>("stored");  // invalid: the key is absent
    QTest::addColumn<bool>("on");

    // Only the exact text "true" reads as on; "True", "1" and " true" in the rows below all read
    // as off.
    QTest::newRow("true") << SettingKey::GpuAccel << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("false") << SettingKey::GpuAccel << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("True") << SettingKey::GpuAccel << QVariant(QStringLiteral("True")) << false;
    QTest::newRow("1") << SettingKey::GpuAccel << QVariant(QStringLiteral("1")) << false;
    // A stored empty text is off even for play_sound, whose default is on: a present key is never
    // replaced by the default.
    QTest::newRow("empty") << SettingKey::PlaySound << QVariant(QString()) << false;
    QTest::newRow("padded") << SettingKey::Overwrite << QVariant(QStringLiteral(" true")) << false;
    // Absent keys fall back to each flag's own default, which is off for gpu_accel and on for the
    // other two.
    QTest::newRow("absent gpu_accel") << SettingKey::GpuAccel << QVariant() << false;
    QTest::newRow("absent play_sound") << SettingKey::PlaySound << QVariant() << true;
    QTest::newRow("absent overwrite") << SettingKey::Overwrite << QVariant() << true;
    QTest::newRow("play_sound off") << SettingKey::PlaySound << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("overwrite off") << SettingKey::Overwrite << QVariant(QStringLiteral("no")) << false;
}

void TestSettingsStore::flagSemantics()
{
    QFETCH(SettingKey, key);
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    // An invalid QVariant means the row leaves the key absent.
    if (stored.isValid()) {
        putRaw(key, stored);
    }
    QCOMPARE(Store::flag(key), on);
}

void TestSettingsStore::setFlagWritesText()
{
    for (const SettingKey key : {SettingKey::GpuAccel, SettingKey::PlaySound, SettingKey::Overwrite}) {
        // Writes the flag as the text "false" rather than a bool, which getRaw checks below.
        Store::set_flag(key, false);
        QVERIFY(Store::contains(key));
        QCOMPARE(getRaw(key), QVariant(QStringLiteral("false")));
        QCOMPARE(Store::flag(key), false);

        Store::set_flag(key, true);
        QCOMPARE(getRaw(key), QVariant(QStringLiteral("true")));
        QCOMPARE(Store::flag(key), true);

        Store::set_flag(key, false);
        QVERIFY2(Store::contains(key), "turning a flag off must not remove the key");
    }
}

void TestSettingsStore::removeDropsAccentColour()
{
    // Plants a colour first, so that the removal below has something to drop.
    Store::set_text(SettingKey::CustomAccentColor, QStringLiteral("#1a2b3c"));
    QCOMPARE(Store::text(SettingKey::CustomAccentColor), QStringLiteral("#1a2b3c"));
    Store::remove(SettingKey::CustomAccentColor);
    QVERIFY(!Store::contains(SettingKey::CustomAccentColor));
    // Without a caller default, text() returns the spec's default, which is empty for the accent
    // colour.
    QCOMPARE(Store::text(SettingKey::CustomAccentColor), QString());
    // A reader with its own default gets that default back, not an empty stored text.
    QCOMPARE(Store::text(SettingKey::CustomAccentColor, QStringLiteral("#0078d4")), QStringLiteral("#0078d4"));
}

void TestSettingsStore::textsStoredUnchanged()
{
    // A cleared rename field stores the empty text, which is not the default "{name}".
    Store::set_text(SettingKey::RenamePattern, QString());
    // The empty text is stored as a present key, so it is not mistaken for an unset rename
    // pattern.
    QVERIFY(Store::contains(SettingKey::RenamePattern));
    QCOMPARE(Store::text(SettingKey::RenamePattern), QString());

    // Holds characters a text settings format may treat specially, plus a placeholder and
    // non-ASCII text; all must come back unchanged.
    const QString awkward = QStringLiteral("@ {name}_%1 ; \"é\" =x");
    Store::set_text(SettingKey::WmText, awkward, velmora::Flush::Now);
    QCOMPARE(Store::text(SettingKey::WmText), awkward);
}

void TestSettingsStore::numbersWithJunkReadAsDefault_data()
{
    QTest::addColumn<SettingKey>("key");
    QTest::addColumn<QVariant>("stored");
    // Doubles for both kinds; integer rows are cast back in the test.
    QTest::addColumn<double>("expected");

    QTest::newRow("size written") << SettingKey::WmSize << QVariant(120) << 120.0;
    QTest::newRow("size junk") << SettingKey::WmSize << QVariant(QStringLiteral("big")) << 72.0;
    QTest::newRow("size empty") << SettingKey::WmSize << QVariant(QString()) << 72.0;
    QTest::newRow("finish index written") << SettingKey::FinishActionIndex << QVariant(3) << 3.0;
    // "x2" reads as the default 0, not as 2 taken from its digits.
    QTest::newRow("finish index junk") << SettingKey::FinishActionIndex << QVariant(QStringLiteral("x2")) << 0.0;
    QTest::newRow("opacity written") << SettingKey::WmOpacity << QVariant(0.33) << 0.33;
    QTest::newRow("opacity junk") << SettingKey::WmOpacity << QVariant(QStringLiteral("half")) << 0.7;
    // A comma decimal separator counts as junk and gives the default 0.7, not 0.5.
    QTest::newRow("opacity with comma") << SettingKey::WmOpacity << QVariant(QStringLiteral("0,5")) << 0.7;
}

void TestSettingsStore::numbersWithJunkReadAsDefault()
{
    QFETCH(SettingKey, key);
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    putRaw(key, stored);
    if (velmora::setting_spec(key).kind == velmora::SettingKind::Fraction) {
        QCOMPARE(Store::fraction(key), expected);
    } else {
        // For example, 120.0 becomes 120 for the size row.
        QCOMPARE(Store::integer(key), static_cast<int>(expected));
    }
}

void TestSettingsStore::writeSeenByLaterReadOnAnotherThread()
{
    // Written on this (the user-interface) thread, read through a handle a worker opens later.
    Store::set_text(SettingKey::RenamePattern, QStringLiteral("{name}_{res}"));
    // These writes use the default flush, so the test also checks that an unflushed write reaches
    // a handle opened on another thread.
    Store::set_flag(SettingKey::GpuAccel, true);
    Store::set_fraction(SettingKey::WmOpacity, 0.25);

    QString pattern;
    bool gpu = false;
    double opacity = 0.0;
    // The lambda captures the locals by reference; they are read only after wait() reports that
    // the thread has finished.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        pattern = Store::text(SettingKey::RenamePattern);
        gpu = Store::flag(SettingKey::GpuAccel);
        opacity = Store::fraction(SettingKey::WmOpacity);
    }));
    worker->start();
    // Fails the test after 30 s instead of hanging if the worker never ends.
    QVERIFY(worker->wait(30000));
    QCOMPARE(pattern, QStringLiteral("{name}_{res}"));
    QCOMPARE(gpu, true);
    QCOMPARE(opacity, 0.25);
}

// Where the usual store is the registry, a test's clearSettings would otherwise erase the
// user's real settings: in test mode the store must be a file in the isolated folder.
void TestSettingsStore::testStoreIsAPrivateFile()
{
    // Flushes at once so the backing file exists on disk before isFile is checked.
    velmora::SettingsStore::set_text(SettingKey::WmText, QStringLiteral("mine"), velmora::Flush::Now);
    const QString file = velmora::SettingsStore::open_store().fileName();
    // Prints the path as the failure message, so a store opened outside the isolated folder shows
    // where it went.
    QVERIFY2(file.startsWith(velmora::testing::isolatedSettingsFolder() + QLatin1Char('/')), qPrintable(file));
    QVERIFY(QFileInfo(file).isFile());
}

// Registers the class as tst_settingsstore and runs it under a QCoreApplication, without a GUI
// application.
VELMORA_TEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
