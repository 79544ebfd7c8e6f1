/*
 * Tests the settings panel from build_settings_panel. It checks that each control shows its stored
 * key without writing anything, and that user changes write the key back. It also checks the GPU
 * switch, the context-menu buttons and the FFmpeg check, which report through SettingsPageHooks
 * and InfoBars. initTestCase isolates the store once, and init clears it before every test. Hooks
 * fix the GPU answer and the context-menu outcome, and ScriptedFfmpeg replaces PATH so the check
 * finds only a script chosen by the data row. The store helpers open the store for each read or
 * write, so comparisons see whatever the page has written so far.
 */
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/lineedit.h"
#include "fluent/pushbutton.h"
#include "fluent/switchbutton.h"
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"
#include "settings/discretegpu.h"
#include "settings/ffmpegcheck.h"
#include "settings/settingspage.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace velmora;

namespace {

using StoreSnapshot = QMap<QString, QVariant>;

// Copies every key and value so a whole store can be compared before and after the page is built;
// an empty store gives an empty map.
StoreSnapshot snapshot()
{
    QSettings store = velmora::SettingsStore::open_store();
    StoreSnapshot keys;
    for (const QString &key : store.allKeys()) {
        keys.insert(key, store.value(key));
    }
    return keys;
}

// Writes the value as text, so data rows such as "1" or "True" reach the page as strings, not
// booleans.
void store(const QString &key, const QString &value)
{
    velmora::SettingsStore::open_store().setValue(key, value);
}

QString stored(const QString &key)
{
    // "<absent>" keeps a missing key apart from a stored empty string, which the cleared-pattern
    // check below depends on.
    return velmora::SettingsStore::open_store().value(key, QStringLiteral("<absent>")).toString();
}

Translator english()
{
    // Every lookup uses English, so the InfoBar titles and contents compared below are English
    // texts.
    return [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); };
}

// Answers the GPU question at once with a fixed answer.
SettingsPageHooks hooksWithGpu(bool has_gpu)
{
    SettingsPageHooks hooks;
    hooks.ask_discrete_gpu = [has_gpu](QObject *, std::function<void(bool)> done) { done(has_gpu); };
    // Always reports success, for tests that never press the context-menu buttons.
    hooks.toggle_context_menu = [](bool) { return true; };
    return hooks;
}

QList<fluent::InfoBar *> infoBars(QWidget *window)
{
    // Searches the window at any depth rather than the page, so a bar is still found after the
    // page that raised it is deleted.
    return window->findChildren<fluent::InfoBar *>();
}

// A folder whose "ffmpeg" is a shell script with the given body (none: no ffmpeg at all), made
// the whole of PATH so no real FFmpeg is found; the script names other programs by full path.
class ScriptedFfmpeg
{
public:
    // An empty body writes no file, so PATH names an empty folder and no ffmpeg can be found at
    // all.
    explicit ScriptedFfmpeg(const QByteArray &body)
        : _old_path(qgetenv("PATH"))
    {
        if (!body.isEmpty()) {
            QFile script(_folder.filePath(QStringLiteral("ffmpeg")));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\n" + body + '\n');
            script.close();
            // Owner read and execute only, enough for the check to run it.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // PATH is set only after the script exists, and it replaces the whole old value.
        qputenv("PATH", QFile::encodeName(_folder.path()));
    }
    // The body runs before the members are destroyed, so PATH is restored before the temporary
    // folder is removed.
    ~ScriptedFfmpeg() { qputenv("PATH", _old_path); }

private:
    QTemporaryDir _folder;
    QByteArray _old_path;
};

}  // namespace

// Qt Test runs each private slot as a test, calls init before each one, and feeds rows from the
// matching _data slot.
class TestSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void initialStatesWithoutWriting_data();
    void initialStatesWithoutWriting();
    void controlsWriteTheirKeys();
    void gpuSwitchWithoutGpu();
    void gpuSwitchWaitsForTheAnswer();
    void gpuProbeRunsOnceInTheBackground();
    void contextMenuButtons_data();
    void contextMenuButtons();
    void ffmpegCheck_data();
    void ffmpegCheck();
    void ffmpegCheckOutlivesARebuiltPage();
};

void TestSettingsPage::initTestCase()
{
    testing::isolateSettings();
}

void TestSettingsPage::init()
{
    // Clearing before every test keeps one test's writes out of the next test's initial state.
    testing::clearSettings();
}

void TestSettingsPage::initialStatesWithoutWriting_data()
{
    QTest::addColumn<StoreSnapshot>("before");
    QTest::addColumn<bool>("has_gpu");
    QTest::addColumn<bool>("gpu_on");
    QTest::addColumn<bool>("sound_on");
    QTest::addColumn<bool>("overwrite_on");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("pattern");

    // With an empty store the page shows its defaults: GPU off, sound and overwrite on, encoder
    // "Auto", pattern "{name}".
    QTest::newRow("empty store") << StoreSnapshot() << true << false << true << true << "Auto"
                                 << "{name}";
    QTest::newRow("stored values") << StoreSnapshot {{"gpu_accel", "true"},
                                                     {"play_sound", "false"},
                                                     {"overwrite", "false"},
                                                     {"preferred_encoder", "h264_qsv"},
                                                     {"rename_pattern", "{name}_{res}"}}
                                   << true << true << false << false << "h264_qsv"
                                   << "{name}_{res}";
    // "True", "1" and "yes" all read as off, even for play_sound and overwrite, whose default is
    // on.
    QTest::newRow("only exact true is on")
        << StoreSnapshot {{"gpu_accel", "True"}, {"play_sound", "1"}, {"overwrite", "yes"}} << true << false << false
        << false << "Auto"
        << "{name}";
    // A stored empty pattern is shown as empty, not as "{name}", and an encoder that is not among
    // the entries shows "Auto".
    QTest::newRow("cleared pattern stays empty, unknown encoder")
        << StoreSnapshot {{"rename_pattern", ""}, {"preferred_encoder", "h265_magic"}} << true << false << true << true
        << "Auto"
        << "";
    // Without a GPU the switch shows off even though "true" is stored.
    QTest::newRow("no GPU") << StoreSnapshot {{"gpu_accel", "true"}} << false << false << true << true << "Auto"
                            << "{name}";
}

void TestSettingsPage::initialStatesWithoutWriting()
{
    QFETCH(StoreSnapshot, before);
    QFETCH(bool, has_gpu);
    // Rows are written before the snapshot, so the final comparison catches only writes made by
    // building or showing the page.
    for (auto key = before.cbegin(); key != before.cend(); ++key) {
        store(key.key(), key.value().toString());
    }
    const StoreSnapshot start = snapshot();

    QWidget window;
    QWidget *page = build_settings_panel(english(), hooksWithGpu(has_gpu), &window);
    QCOMPARE(page->objectName(), QStringLiteral("settingsPage"));
    QCOMPARE(page->parentWidget(), &window);
    // Showing triggers the GPU question, which hooksWithGpu answers inside the call, so the switch
    // state is settled before the checks.
    window.show();

    auto *gpu = page->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"));
    QVERIFY(gpu);
    QTEST(gpu->isChecked(), "gpu_on");
    QCOMPARE(gpu->isEnabled(), has_gpu);
    QTEST(page->findChild<fluent::SwitchButton *>(QStringLiteral("play_sound"))->isChecked(), "sound_on");
    QTEST(page->findChild<fluent::SwitchButton *>(QStringLiteral("overwrite"))->isChecked(), "overwrite_on");
    QTEST(page->findChild<fluent::ComboBox *>(QStringLiteral("preferred_encoder"))->currentText(), "encoder");
    QTEST(page->findChild<fluent::LineEdit *>(QStringLiteral("rename_pattern"))->text(), "pattern");

    // Every control can be found by name, and building wrote nothing.
    const QList<QWidget *> controls = page->findChildren<QWidget *>();
    // Only buttons, combo boxes and line edits must carry an accessible name; a failure message
    // names the widget's class.
    for (QWidget *control : controls) {
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
            || qobject_cast<QLineEdit *>(control)) {
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        }
    }
    // Equal to start, so neither reading the keys nor showing the page wrote any default back.
    QCOMPARE(snapshot(), start);
}

void TestSettingsPage::controlsWriteTheirKeys()
{
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooksWithGpu(true), &window);
    window.show();

    struct Flag
    {
        const char *key;
        QString after_click;
    };
    // Each first click flips the default: gpu_accel goes off to "true", play_sound and overwrite
    // go on to "false"; values are stored as text.
    for (const Flag &flag : {Flag {"gpu_accel", "true"}, Flag {"play_sound", "false"}, Flag {"overwrite", "false"}}) {
        auto *toggle = page->findChild<fluent::SwitchButton *>(QLatin1String(flag.key));
        toggle->click();
        QCOMPARE(stored(QLatin1String(flag.key)), flag.after_click);
        toggle->click();
        // For play_sound, after_click "false" gives reverted "true", the value the second click
        // must write.
        const QString reverted =
            flag.after_click == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true");
        QCOMPARE(stored(QLatin1String(flag.key)), reverted);
    }

    auto *encoders = page->findChild<fluent::ComboBox *>(QStringLiteral("preferred_encoder"));
    // Setting the text in code also writes the key, so the store follows the combo's current text
    // whatever changed it.
    encoders->setCurrentText(QStringLiteral("h264_amf"));
    QCOMPARE(stored(QStringLiteral("preferred_encoder")), QStringLiteral("h264_amf"));

    // Every keystroke writes the whole text; clearing writes the empty text, not the default.
    auto *pattern = page->findChild<fluent::LineEdit *>(QStringLiteral("rename_pattern"));
    pattern->setFocus();
    // Selecting "{name}" first makes the typed text replace it rather than append to it.
    pattern->selectAll();
    QTest::keyClicks(pattern, QStringLiteral("{date}"));
    QCOMPARE(stored(QStringLiteral("rename_pattern")), QStringLiteral("{date}"));
    // Backspace trims "{date}" to "{date", and that partial text is written at once.
    QTest::keyClick(pattern, Qt::Key_Backspace);
    QCOMPARE(stored(QStringLiteral("rename_pattern")), QStringLiteral("{date"));
    pattern->selectAll();
    QTest::keyClick(pattern, Qt::Key_Delete);
    // QString() is the empty text, not "<absent>", so the key stays present with an empty value.
    QCOMPARE(stored(QStringLiteral("rename_pattern")), QString());
}

void TestSettingsPage::gpuSwitchWithoutGpu()
{
    store(QStringLiteral("gpu_accel"), QStringLiteral("true"));
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooksWithGpu(false), &window);
    window.show();
    auto *gpu = page->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"));
    QVERIFY(!gpu->isChecked());
    QVERIFY(!gpu->isEnabled());
    // A real mouse click on the disabled switch changes nothing.
    QTest::mouseClick(gpu, Qt::LeftButton);
    QVERIFY(!gpu->isChecked());
    // The stored choice survives while no GPU is present; the page does not overwrite it with
    // false.
    QCOMPARE(stored(QStringLiteral("gpu_accel")), QStringLiteral("true"));
}

void TestSettingsPage::gpuSwitchWaitsForTheAnswer()
{
    store(QStringLiteral("gpu_accel"), QStringLiteral("true"));
    std::function<void(bool)> answer;
    QPointer<QObject> receiver;
    SettingsPageHooks hooks = hooksWithGpu(true);
    // Keeps the callback instead of calling it, so the test chooses when the answer arrives.
    hooks.ask_discrete_gpu = [&](QObject *asker, std::function<void(bool)> done) {
        receiver = asker;
        answer = std::move(done);
    };
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooks, &window);
    auto *gpu = page->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"));
    // Not asked while the page has never been shown: the probe would run beside the first
    // conversions of a batch started right after start-up.
    QVERIFY(!answer);
    window.show();
    QVERIFY(answer);
    // Until answered, the switch is disabled and shows off even though "true" is stored.
    QVERIFY(!gpu->isEnabled());
    QVERIFY(!gpu->isChecked());

    // The answer is applied inside this call: the switch is enabled and shows the stored value,
    // without writing it.
    answer(true);
    QVERIFY(gpu->isEnabled());
    QVERIFY(gpu->isChecked());
    QCOMPARE(stored(QStringLiteral("gpu_accel")), QStringLiteral("true"));
    gpu->click();
    QCOMPARE(stored(QStringLiteral("gpu_accel")), QStringLiteral("false"));
    // The page passes the switch itself as the asker; QPointer would read null had it been
    // destroyed.
    QCOMPARE(receiver.data(), gpu);
}

void TestSettingsPage::gpuProbeRunsOnceInTheBackground()
{
    // Shared, atomic state because the probe runs off the UI thread and the lambda keeps its own
    // copies of the pointers.
    auto probes = std::make_shared<std::atomic<int>>(0);
    auto gate = std::make_shared<QSemaphore>(0);
    const Qt::HANDLE ui_thread = QThread::currentThreadId();
    auto probe_thread = std::make_shared<std::atomic<Qt::HANDLE>>(nullptr);
    set_discrete_gpu_probe([probes, gate, probe_thread] {
        probe_thread->store(QThread::currentThreadId());
        ++*probes;
        // Holds the probe until the test releases the gate, so pages can be deleted and rebuilt
        // while it is pending.
        gate->acquire();
        return true;
    });

    // The first page is gone before the answer comes: it is not delivered to it.
    QWidget window;
    // The window is shown first, so each page's own show() makes it visible and starts the GPU
    // question.
    window.show();
    QWidget *first = build_settings_panel(english(), SettingsPageHooks(), &window);
    first->show();
    QPointer<fluent::SwitchButton> first_gpu = first->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"));
    QVERIFY(!first_gpu->isEnabled());
    delete first;
    // Built while the probe still blocks; the single count checked below shows this page did not
    // start a second probe.
    QWidget *second = build_settings_panel(english(), SettingsPageHooks(), &window);
    second->show();
    auto *second_gpu = second->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"));
    gate->release();
    // Spins the event loop until the answer, computed on the probe's thread, reaches the second
    // page.
    QTRY_VERIFY(second_gpu->isEnabled());
    QVERIFY(probe_thread->load() != ui_thread);

    // The answer is kept: a rebuilt page has it at once, without another probe.
    QWidget *third = build_settings_panel(english(), SettingsPageHooks(), &window);
    third->show();
    QVERIFY(third->findChild<fluent::SwitchButton *>(QStringLiteral("gpu_accel"))->isEnabled());
    QCOMPARE(probes->load(), 1);
    // Replaces the gated probe: its one release is used up, so another call to it would block
    // forever.
    set_discrete_gpu_probe([] { return false; });
}

void TestSettingsPage::contextMenuButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("outcome");
    QTest::addColumn<bool>("expected_enable");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("duration");

    // Severities are carried as ints so rows hold plain numbers to compare.
    const int success = static_cast<int>(fluent::InfoBarSeverity::Success);
    const int error = static_cast<int>(fluent::InfoBarSeverity::Error);
    // Success shows for 2000 ms and errors for 3000 ms; a successful add has empty content, while
    // a successful remove says "Removed.".
    QTest::newRow("add") << "register_context" << true << true << success << "Success"
                         << "" << 2000;
    QTest::newRow("add fails") << "register_context" << false << true << error << "Error"
                               << "Registration failed." << 3000;
    QTest::newRow("remove") << "unregister_context" << true << false << success << "Success"
                            << "Removed." << 2000;
    QTest::newRow("remove fails") << "unregister_context" << false << false << error << "Error"
                                  << "Removal failed." << 3000;
}

void TestSettingsPage::contextMenuButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, outcome);
    QList<bool> calls;
    SettingsPageHooks hooks = hooksWithGpu(false);
    // Records each enable value the hook receives and returns the row's outcome.
    hooks.toggle_context_menu = [&calls, outcome](bool enable) {
        calls << enable;
        return outcome;
    };
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooks, &window);
    page->findChild<fluent::PushButton *>(button)->click();

    QFETCH(bool, expected_enable);
    // Exactly one call, with true for the register button and false for the unregister button.
    QCOMPARE(calls, QList<bool> {expected_enable});
    const QList<fluent::InfoBar *> bars = infoBars(&window);
    // A single InfoBar, attached under the window.
    QCOMPARE(bars.size(), 1);
    QTEST(static_cast<int>(bars.first()->severity()), "severity");
    QTEST(bars.first()->title(), "title");
    QTEST(bars.first()->content(), "content");
    QTEST(bars.first()->durationMs(), "duration");
}

void TestSettingsPage::ffmpegCheck_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("duration");

    const int success = static_cast<int>(fluent::InfoBarSeverity::Success);
    const int error = static_cast<int>(fluent::InfoBarSeverity::Error);
    // The script prints a version line only when its first argument is -version; otherwise the
    // test fails and the script exits 1.
    QTest::newRow("working") << QByteArray("[ \"$1\" = -version ] && echo 'ffmpeg version 6'") << success
                             << "FFmpeg found and working." << 2000;
    // Missing, failing, hanging and crashing all give the same Error text for 3000 ms.
    QTest::newRow("missing") << QByteArray() << error << "FFmpeg NOT found!" << 3000;
    QTest::newRow("fails") << QByteArray("exit 1") << error << "FFmpeg NOT found!" << 3000;
    // Sleeps 30 s, so only the check's time limit can end it.
    QTest::newRow("hangs") << QByteArray("exec /bin/sleep 30") << error << "FFmpeg NOT found!" << 3000;
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << error << "FFmpeg NOT found!" << 3000;
}

void TestSettingsPage::ffmpegCheck()
{
    QFETCH(QByteArray, script);
    ScriptedFfmpeg ffmpeg(script);
    SettingsPageHooks hooks = hooksWithGpu(false);
    // 500 ms lets the hanging row fail quickly, well inside the 5000 ms checked below.
    hooks.ffmpeg_timeout_ms = 500;
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooks, &window);
    auto *button = page->findChild<fluent::PushButton *>(QStringLiteral("check_ffmpeg"));

    QElapsedTimer clock;
    clock.start();
    button->click();
    // The click returns at once; the answer comes from the event loop.
    QVERIFY(infoBars(&window).isEmpty());
    // The button stays disabled while a check runs and is enabled again once the bar appears.
    QVERIFY(!button->isEnabled());
    // Waits up to 10 s for the bar, which arrives only through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(infoBars(&window).size(), 1, 10000);
    QVERIFY2(clock.elapsed() < 5000, "the time limit did not stop the check");
    QVERIFY(button->isEnabled());
    const fluent::InfoBar *bar = infoBars(&window).first();
    QTEST(static_cast<int>(bar->severity()), "severity");
    QTEST(bar->content(), "content");
    QTEST(bar->durationMs(), "duration");
    // The check goes away with its child; none pile up on the window.
    QTRY_VERIFY(window.findChildren<FfmpegCheck *>().isEmpty());
}

void TestSettingsPage::ffmpegCheckOutlivesARebuiltPage()
{
    // The script prints nothing and exits 0 after about 0.3 s, yet the expected result is success;
    // the default time limit applies here.
    ScriptedFfmpeg ffmpeg("/bin/sleep 0.3");
    QWidget window;
    QWidget *page = build_settings_panel(english(), hooksWithGpu(false), &window);
    page->findChild<fluent::PushButton *>(QStringLiteral("check_ffmpeg"))->click();
    delete page;  // a theme change rebuilds the page while the check runs
    // The bar still reaches the window after the page that started the check has been deleted.
    QTRY_COMPARE_WITH_TIMEOUT(infoBars(&window).size(), 1, 10000);
    QCOMPARE(infoBars(&window).first()->content(), QStringLiteral("FFmpeg found and working."));
}

VELMORA_TEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
