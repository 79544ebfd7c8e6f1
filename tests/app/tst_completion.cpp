/*
 * Qt Test suite for what happens when a run of the converter window ends: the overall progress
 * bar, which folder counts as the result folder, the notice, sound and taskbar state, the finish
 * actions, Convert & Zip archiving, closing while a zip is running, and error-log export. The fake
 * FFmpeg is created once, and each test resets its rules so that thumbnail commands fail. Each
 * test also gets cleared recorded services, a new temporary directory and a new ConverterUI built
 * on those services. The helpers write placeholder inputs, push them through the file list, and
 * start runs that they wait out. cleanup waits until no job and no zip is active before it
 * destroys anything, so a test may leave work running only if it ends within that timeout.
 */
#include "app/closequestion.h"
#include "app/completion.h"
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/runstate.h"
#include "app/zipcollector.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "fluent/primarypushbutton.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "platform/power.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace velmora;

// These declarations let QTest::addColumn and QFETCH carry these types in the data tables below.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(velmora::PowerAction)
Q_DECLARE_METATYPE(velmora::RunNotice::Kind)
Q_DECLARE_METATYPE(velmora::fluent::InfoBarSeverity)

namespace {

// A fake FFmpeg rule is a text to match followed by its effects. Here commands matching "pipe:1"
// exit with status 1. Every setRules call in this suite lists this rule first, so thumbnails keep
// failing whatever rules a test adds.
const QStringList THUMBNAIL_FAILS = {QStringLiteral("pipe:1"), QStringLiteral("exit=1")};

// Joins the text of every QLabel inside the box with newlines, so a test can search the message
// without knowing which label holds it. A box without labels gives an empty string.
QString boxText(const fluent::MessageBox *box)
{
    QStringList texts;
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overallProgressAveragesShownBars_data();
    void overallProgressAveragesShownBars();
    void resultFolder_data();
    void resultFolder();
    void noticesFollowTheFailures_data();
    void noticesFollowTheFailures();
    void noticeCountsEachOutcome_data();
    void noticeCountsEachOutcome();
    void compressRunSaysWhatItSaved();
    void openFolderWithoutAFileManagerSaysWhereTheFilesAre();
    void finishActionsGoThroughThePlatform_data();
    void finishActionsGoThroughThePlatform();
    void completionWithoutAWindowWorksOnTheChoicesGiven();
    void convertAndZipPacksPicturesBesideTheFirstOutput();
    void convertAndZipPacksBothPartsOfASplit();
    void zipTakesTheOutputsOfItsOwnRun();
    void closingWhileZippingAsksAndKeepsTheFiles();
    void logExport_data();
    void logExport();

private:
    QString makeInput(const QString &name);
    QList<FileRow *> addInputs(const QStringList &names);
    void runAndWait(bool zip);

    // Shared by every test: created once in initTestCase, and only its rules are reset per test.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    // Records what the UI asks of the platform (sounds, taskbar states, folder opening, power
    // actions), so tests can assert on these calls without real side effects.
    testing::RecordedServices _services;
    // Recreated for each test, so input and output files from one test never meet another.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<ConverterUI> _ui;
};

void TestCompletion::initTestCase()
{
    // Both checks must pass before any test runs. Without an isolated window or a working fake,
    // every later result would be meaningless.
    QVERIFY(testing::isolateWindow());
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestCompletion::init()
{
    // Settings are reset and services cleared before the ConverterUI is built, so the new window
    // starts from reset settings and records into empty lists.
    testing::resetWindowSettings();
    _fake->reset();
    _fake->setRules({THUMBNAIL_FAILS});
    _services.clear();
    _dir = std::make_unique<QTemporaryDir>();
    _ui = std::make_unique<ConverterUI>(_services.window());
}

void TestCompletion::cleanup()
{
    // Waits up to 20 s for hanging or cancelled jobs, then for the zip collector. The UI is
    // released before the directory, so nothing still running writes into a removed folder.
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!_ui->zip_collector()->running(), 20000);
    _ui.reset();
    _dir.reset();
}

QString TestCompletion::makeInput(const QString &name)
{
    // The placeholder is 16 bytes; the compression test relies on that size. The result of open()
    // is not checked.
    const QString path = _dir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("not really media");
    return path;
}

QList<FileRow *> TestCompletion::addInputs(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        // A file already in the directory, such as a picture made by convert or the 1-byte
        // tiny.mp4, is reused instead of being overwritten with the placeholder.
        paths << (QFileInfo::exists(_dir->filePath(name)) ? _dir->filePath(name) : makeInput(name));
    }
    _ui->add_files(paths);
    // Flushing makes the new rows exist at once. rows() returns every row in the list, earlier
    // ones included, so callers use rows.last() for the newest.
    _ui->file_list()->flush_pending();
    return _ui->file_list()->rows();
}

void TestCompletion::runAndWait(bool zip)
{
    _ui->_run_all(zip);
    // Checks that the run really started jobs; otherwise the wait below would pass at once without
    // testing anything.
    QVERIFY(_ui->run_state()._active_jobs > 0);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
}

void TestCompletion::overallProgressAveragesShownBars_data()
{
    QTest::addColumn<QList<int>>("running");  // -1: idle row, -2: running but hidden by the search
    QTest::addColumn<std::optional<int>>("average");

    // The average truncates: 40 and 61 give 101 / 2 = 50.5, shown as 50. Adding a row at 0 gives
    // 101 / 3 = 33.67, shown as 33.
    QTest::newRow("two running") << QList<int> {40, 61} << std::optional<int>(50);
    QTest::newRow("one waiting at 0") << QList<int> {40, 61, 0} << std::optional<int>(33);
    QTest::newRow("idle and hidden rows do not count") << QList<int> {-1, 80, -2} << std::optional<int>(80);
    // With no shown bar the result is an empty optional, not 0.
    QTest::newRow("no bar") << QList<int> {-1, -1} << std::optional<int>();
}

void TestCompletion::overallProgressAveragesShownBars()
{
    QFETCH(QList<int>, running);
    QFETCH(std::optional<int>, average);
    QWidget parent;
    QList<FileRow *> rows;
    const Translator t = [](const QString &key, const TextValues &values) {
        return translate(QStringLiteral("en"), key, values);
    };
    for (int value : running) {
        auto item = std::make_unique<FileItem>();
        item->path = QStringLiteral("/nowhere/x.png");
        auto *row = new FileRow(std::move(item), _services.rows(), t, Mode::Convert, &parent);
        // A value of -1 leaves the row idle. Any other value marks it converting and first sets
        // the bar to at least 50. A row at 0 is therefore set to 50 and then back to 0, and must
        // still count, at 0.
        if (value != -1) {
            row->set_converting();
            row->set_progress(qMax(value, 50));
        }
        if (value >= 0) {
            row->set_progress(value);
        }
        // A -2 row is converting at 50 but filtered out by the search, so overall_progress skips
        // it.
        row->set_filtered_out(value == -2);
        rows << row;
    }
    QCOMPARE(overall_progress(rows), average);
}

void TestCompletion::resultFolder_data()
{
    QTest::addColumn<QString>("output_dir");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("folder");

    // Surrounding spaces are trimmed, and a non-empty output folder is returned as given, whatever
    // the results are.
    QTest::newRow("output folder wins") << "  /out  " << QStringList {"/a/x.png"} << "/out";
    QTest::newRow("first result") << "" << QStringList {"/a/x.png", "/b/y.png"} << "/a";
    // A split result holds two paths joined by "||"; only the first part, the video, decides the
    // folder.
    QTest::newRow("split: the video's folder") << "" << QStringList {"/v/clip_video.mp4||/w/clip_audio.mp3"} << "/v";
    QTest::newRow("nothing") << "" << QStringList {} << "";
    // A relative folder is inside each input's folder, never the working folder.
    QTest::newRow("relative: the first result's folder")
        << "out" << QStringList {"/a/out/x.png", "/b/out/y.png"} << "/a/out";
    // Spaces are trimmed here too, and the expected folder is that of the first result, /done.
    QTest::newRow("relative upwards") << " ../done " << QStringList {"/done/x.png"} << "/done";
    QTest::newRow("relative, no result") << "out" << QStringList {} << "";
    QTest::newRow("relative split") << "./parts" << QStringList {"/v/parts/c_video.mp4||/v/parts/c_audio.mp3"}
                                    << "/v/parts";
}

void TestCompletion::resultFolder()
{
    QFETCH(QString, output_dir);
    QFETCH(QStringList, results);
    QFETCH(QString, folder);
    QCOMPARE(result_folder(output_dir, results), folder);
}

void TestCompletion::noticesFollowTheFailures_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("duration");
    QTest::addColumn<fluent::InfoBarSeverity>("severity");

    using S = fluent::InfoBarSeverity;
    QTest::newRow("all done") << QStringList {"a.mp4", "b.mp4"} << true << "Finished"
                              << "All tasks completed successfully." << 3000 << S::Success;
    QTest::newRow("two failed, quiet") << QStringList {"bad1.mp4", "ok.mp4", "bad2.mp4"} << false << "Error"
                                       << "2 tasks failed. Check logs." << 5000 << S::Error;
    // The "slow" files are still converting when the run is cancelled.
    QTest::newRow("some cancelled, none failed")
        << QStringList {"a.mp4", "slow1.mp4", "slow2.mp4"} << false << "Finished"
        << "1 task completed, 2 tasks cancelled." << 3000 << S::Information;
    QTest::newRow("everything cancelled") << QStringList {"slow.mp4"} << false << "Finished"
                                          << "1 task cancelled." << 3000 << S::Information;
    QTest::newRow("failed and cancelled") << QStringList {"bad.mp4", "ok.mp4", "slow.mp4"} << false << "Error"
                                          << "1 task failed, 1 task cancelled. Check logs." << 5000 << S::Error;
}

void TestCompletion::noticesFollowTheFailures()
{
    QFETCH(QStringList, files);
    QFETCH(bool, sound);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, duration);
    QFETCH(fluent::InfoBarSeverity, severity);
    // Sets the PlaySound setting for this row. Sounds are then counted by the recorded services
    // below.
    SettingsStore::set_flag(SettingKey::PlaySound, sound);
    // Paths matching "/bad" exit with 1 and write a line to stderr. Paths matching "/slow" hang
    // until cancelled.
    _fake->setRules({THUMBNAIL_FAILS,
                     {QStringLiteral("/bad"), QStringLiteral("exit=1"), QStringLiteral("stderr=broken\\n")},
                     {QStringLiteral("/slow"), QStringLiteral("hang=1")}});
    _ui->_on_tab_changed(Mode::Split);
    // One thread per file, so every file starts at once and the others can finish while the slow
    // ones hang. With fewer threads, queued files could wait behind a hanging one.
    _ui->executor()->setMaxThreadCount(files.size());
    addInputs(files);

    // Counts the names that contain "slow". For example, {"a.mp4", "slow1.mp4", "slow2.mp4"} gives
    // 2, which is also the expected cancel count.
    const int slow = static_cast<int>(files.filter(QStringLiteral("slow")).size());
    if (slow == 0) {
        runAndWait(false);
    } else {
        _ui->_run_all(false);
        // Waits until only the hanging jobs are left; pressing the button again cancels exactly
        // those.
        QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, slow, 20000);
        _ui->_run_all(false);  // the button cancels now
        QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    }

    const QList<fluent::InfoBar *> bars = _ui->findChildren<fluent::InfoBar *>();
    // Each run ends with exactly one info bar, whatever mix of outcomes it had.
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->title(), title);
    QCOMPARE(bars.first()->content(), text);
    QCOMPARE(bars.first()->durationMs(), duration);
    QCOMPARE(bars.first()->severity(), severity);
    QCOMPARE(_ui->run_state()._cancel_count, slow);
    QCOMPARE(_services.sounds, sound ? 1 : 0);
    QVERIFY(!_services.taskbar.isEmpty());
    // The taskbar must end with no progress shown, whether the run finished or was cancelled.
    QCOMPARE(_services.taskbar.constLast(), TaskbarState::NoProgress);
    // After a run or a cancel, the button shows the mode's caption again and no longer offers to
    // cancel.
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Split All"));
}

void TestCompletion::noticeCountsEachOutcome_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QList<int>>("counts");  // done, failed, cancelled
    QTest::addColumn<qint64>("saved");  // bytes
    QTest::addColumn<RunNotice::Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("balloon");

    using K = RunNotice::Kind;
    QTest::newRow("en: all done") << "en" << QList<int> {3, 0, 0} << qint64(0) << K::Success << "Finished"
                                  << "All tasks completed successfully."
                                  << "All tasks finished successfully!";
    // When something failed, the text leaves out the completed count: {2, 1, 0} reads only "1 task
    // failed."
    QTest::newRow("en: one failed") << "en" << QList<int> {2, 1, 0} << qint64(0) << K::Error << "Error"
                                    << "1 task failed. Check logs."
                                    << "Tasks finished with some errors.";
    QTest::newRow("en: cancelled, none failed")
        << "en" << QList<int> {1, 0, 1} << qint64(0) << K::Information << "Finished"
        << "1 task completed, 1 task cancelled."
        << "1 task completed, 1 task cancelled.";
    // Nothing completed, so only the failed and cancelled counts appear, each with its own plural.
    QTest::newRow("en: failed and cancelled") << "en" << QList<int> {0, 2, 5} << qint64(0) << K::Error << "Error"
                                              << "2 tasks failed, 5 tasks cancelled. Check logs."
                                              << "Tasks finished with some errors.";
    // The Russian rows cover the plural forms: 1 and 21 take "задача", 2 to 4 and 22 take
    // "задачи", 5 and 11 take "задач".
    QTest::newRow("ru: all done") << "ru" << QList<int> {2, 0, 0} << qint64(0) << K::Success
                                  << QStringLiteral("Завершено") << QStringLiteral("Все задачи успешно выполнены.")
                                  << QStringLiteral("Все задачи успешно завершены!");
    QTest::newRow("ru: one failed") << "ru" << QList<int> {0, 1, 0} << qint64(0) << K::Error << QStringLiteral("Ошибка")
                                    << QStringLiteral("1 задача завершилась с ошибкой. Проверьте журналы.")
                                    << QStringLiteral("Задачи завершены с ошибками.");
    QTest::newRow("ru: cancelled, none failed")
        << "ru" << QList<int> {21, 0, 3} << qint64(0) << K::Information << QStringLiteral("Завершено")
        << QStringLiteral("21 задача выполнена, 3 задачи отменены.")
        << QStringLiteral("21 задача выполнена, 3 задачи отменены.");
    QTest::newRow("ru: failed and cancelled")
        << "ru" << QList<int> {1, 5, 11} << qint64(0) << K::Error << QStringLiteral("Ошибка")
        << QStringLiteral("5 задач завершились с ошибкой, 11 задач отменено. "
                          "Проверьте журналы.")
        << QStringLiteral("Задачи завершены с ошибками.");
    // What the compressions saved follows every summary, and the balloon too.
    QTest::newRow("en: all done, saved") << "en" << QList<int> {2, 0, 0} << qint64(12897485) << K::Success << "Finished"
                                         << "All tasks completed successfully. Saved 12 MB."
                                         << "All tasks finished successfully! Saved 12 MB.";
    QTest::newRow("en: cancelled, saved") << "en" << QList<int> {1, 0, 2} << qint64(900) << K::Information << "Finished"
                                          << "1 task completed, 2 tasks cancelled. Saved 900 B."
                                          << "1 task completed, 2 tasks cancelled. Saved 900 B.";
    // With failures, the saved amount comes before "Check logs." in the text but closes the
    // balloon text.
    QTest::newRow("en: failed, saved") << "en" << QList<int> {3, 1, 0} << qint64(2048) << K::Error << "Error"
                                       << "1 task failed. Saved 2.0 KB. Check logs."
                                       << "Tasks finished with some errors. Saved 2.0 KB.";
    QTest::newRow("ru: done and cancelled, saved")
        << "ru" << QList<int> {22, 0, 5} << qint64(3 * 1024 * 1024) << K::Information << QStringLiteral("Завершено")
        << QStringLiteral("22 задачи выполнены, 5 задач отменено. Сэкономлено 3.0 MB.")
        << QStringLiteral("22 задачи выполнены, 5 задач отменено. Сэкономлено 3.0 MB.");
    QTest::newRow("fr: all done, saved") << "fr" << QList<int> {1, 0, 0} << qint64(1536) << K::Success
                                         << QStringLiteral("Terminé")
                                         << QStringLiteral("Toutes les tâches ont été effectuées avec succès. "
                                                           "1.5 KB économisés.")
                                         << QStringLiteral("Toutes les tâches se sont terminées avec succès! "
                                                           "1.5 KB économisés.");
    // Nothing saved, or less than nothing (a trimmed compression may grow): nothing said.
    QTest::newRow("en: grew") << "en" << QList<int> {2, 0, 0} << qint64(-40) << K::Success << "Finished"
                              << "All tasks completed successfully."
                              << "All tasks finished successfully!";
}

// The notice at the end of a run names each outcome in the language's plural forms; a run
// where nothing failed is no error.
void TestCompletion::noticeCountsEachOutcome()
{
    QFETCH(QString, lang);
    QFETCH(QList<int>, counts);
    // The language is captured by value, so the translator stays valid after the test data
    // changes.
    const Translator t = [lang](const QString &key, const TextValues &values) { return translate(lang, key, values); };
    QFETCH(qint64, saved);
    // Counts are passed in table order: done, failed, cancelled.
    const RunNotice notice = run_notice(counts[0], counts[1], counts[2], t, saved);
    QTEST(notice.kind, "kind");
    QTEST(notice.title, "title");
    QTEST(notice.text, "text");
    QTEST(notice.balloon, "balloon");
}

// A compression run: each row shows what became of its file's size, one that would have
// grown keeps its original, and the notice adds up what the run saved.
void TestCompletion::compressRunSaysWhatItSaved()
{
    // FFmpeg writes nothing for a.mp4 and b.mp4 (16 bytes each) and 14 bytes for tiny.mp4 (1 byte).
    _fake->setRules({THUMBNAIL_FAILS, {QStringLiteral("/tiny"), QStringLiteral("create=1")}});
    // tiny.mp4 is written before addInputs, so addInputs keeps its single byte instead of writing
    // the 16-byte placeholder.
    QFile tiny(_dir->filePath(QStringLiteral("tiny.mp4")));
    QVERIFY(tiny.open(QIODevice::WriteOnly));
    tiny.write("x");
    tiny.close();
    _ui->_on_tab_changed(Mode::Compress);
    const QList<FileRow *> rows = addInputs({"a.mp4", "tiny.mp4", "b.mp4"});

    runAndWait(false);

    // 32 = 16 + 16 from a.mp4 and b.mp4. tiny.mp4 adds nothing, because its 14-byte output would
    // be larger than its 1-byte input.
    QCOMPARE(_ui->run_state()._saved_bytes, qint64(32));
    QCOMPARE(rows[0]->status_text(), QStringLiteral("16 B → 0 B (−100 %)"));
    QCOMPARE(rows[1]->status_text(), QStringLiteral("Already compact: kept the original"));
    // The tooltip still shows the size comparison for the kept file: 1 B before and after, 0 %.
    QCOMPARE(rows[1]->status_tooltip(), QStringLiteral("1 B → 1 B (0 %)"));
    // The row that would have grown is saved under the usual _compressed name, with the original
    // byte as its content.
    QFile kept(_dir->filePath(QStringLiteral("tiny_compressed.mp4")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("x"));
    const QList<fluent::InfoBar *> bars = _ui->findChildren<fluent::InfoBar *>();
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->content(), QStringLiteral("All tasks completed successfully. Saved 32 B."));

    // A new run counts afresh.
    runAndWait(false);
    // The second run over the same rows again reports 32, not 64, so the saved total starts from
    // zero each run.
    QCOMPARE(_ui->run_state()._saved_bytes, qint64(32));
}

void TestCompletion::openFolderWithoutAFileManagerSaysWhereTheFilesAre()
{
    // Makes the recorded file service report that it cannot show the folder, which triggers the
    // fallback warning.
    _services.files.cannot_show = true;
    // Index 1 of the finish combo is opening the folder (see the finishActions table).
    _ui->main_page()->finish_action_combo()->setCurrentIndex(1);
    addInputs({"a.mp4"});

    runAndWait(false);

    // Made absolute so the comparison matches the path the UI asks to open.
    const QString folder = QFileInfo(_dir->path()).absoluteFilePath();
    QCOMPARE(_services.files.calls, QStringList {QStringLiteral("open ") + folder});
    // Two bars are expected: the run notice and the warning. QTRY waits in case the warning
    // appears after the run ends.
    QTRY_COMPARE(_ui->findChildren<fluent::InfoBar *>().size(), 2);
    const QList<fluent::InfoBar *> bars = _ui->findChildren<fluent::InfoBar *>();
    const auto warning = std::find_if(bars.cbegin(), bars.cend(), [](const fluent::InfoBar *bar) {
        return bar->severity() == fluent::InfoBarSeverity::Warning;
    });
    QVERIFY(warning != bars.cend());
    QCOMPARE((*warning)->title(), QStringLiteral("Could not open the folder"));
    // The folder is shown with native separators, so the text reads correctly on each platform.
    QCOMPARE((*warning)->content(), QStringLiteral("Your files are in ") + QDir::toNativeSeparators(folder));
}

void TestCompletion::finishActionsGoThroughThePlatform_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("succeed");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QList<PowerAction>>("power");

    // Indexes: 0 does nothing, 1 opens the folder, 2 puts the machine to sleep, 3 shuts it down.
    QTest::newRow("nothing") << 0 << true << false << QList<PowerAction> {};
    QTest::newRow("open the first output's folder") << 1 << true << true << QList<PowerAction> {};
    // Opening the folder needs an output; when every conversion fails, no open call is made.
    QTest::newRow("open, but nothing was made") << 1 << false << false << QList<PowerAction> {};
    QTest::newRow("sleep") << 2 << true << false << QList<PowerAction> {PowerAction::Sleep};
    QTest::newRow("shut down, even after failures")
        << 3 << false << false << QList<PowerAction> {PowerAction::ShutDown};
}

void TestCompletion::finishActionsGoThroughThePlatform()
{
    QFETCH(int, index);
    QFETCH(bool, succeed);
    QFETCH(bool, opens);
    QFETCH(QList<PowerAction>, power);
    if (!succeed) {
        // Every FFmpeg command then fails, so the run makes no output.
        _fake->setRules({THUMBNAIL_FAILS, {QStringLiteral("ffmpeg "), QStringLiteral("exit=1")}});
    }
    _ui->main_page()->finish_action_combo()->setCurrentIndex(index);
    addInputs({"a.mp4"});

    runAndWait(false);

    const QString folder = QFileInfo(_dir->path()).absoluteFilePath();
    QCOMPARE(_services.files.calls, opens ? QStringList {QStringLiteral("open ") + folder} : QStringList {});
    QTRY_COMPARE(_services.power.requested, power);
    // Captured before the power wait; it is used only where no shutdown is expected, to check that
    // no box appeared.
    const QList<fluent::MessageBox *> boxes = _ui->findChildren<fluent::MessageBox *>();
    if (power.contains(PowerAction::ShutDown)) {
        // A shutdown shows exactly one message box whose labels include the shutdown notice text.
        QTRY_COMPARE(_ui->findChildren<fluent::MessageBox *>().size(), 1);
        QCOMPARE(boxText(_ui->findChildren<fluent::MessageBox *>().first()).contains(shutdown_notice_text()), true);
    } else {
        QVERIFY(boxes.isEmpty());
    }
}

// The completion on its own: the choices as they stand at the end of the run, and the caption
// through the setter it was given.
void TestCompletion::completionWithoutAWindowWorksOnTheChoicesGiven()
{
    QWidget window;
    QSystemTrayIcon tray;
    const Translator t = [](const QString &key, const TextValues &values) {
        return translate(QStringLiteral("en"), key, values);
    };
    QStringList captions;
    Completion completion(
        &window, &tray, t, _services.window(), [&](const QString &caption) { captions << caption; }, nullptr);
    QSignalSpy zips(&completion, &Completion::zip_requested);
    RunState state;
    // Starts a fresh run that asks for a zip afterwards. The zip_requested signal and the cleared
    // _zip_after below confirm this.
    state.start_fresh(true);
    // A split output as one entry: two paths joined by "||".
    const QString output =
        _dir->filePath(QStringLiteral("clip_video.mp4||")) + _dir->filePath(QStringLiteral("clip_audio.mp3"));
    state._converted_paths = QStringList {output};
    RunChoices choices;
    choices.output_dir = _dir->path();
    choices.finish = FinishAction::OpenFolder;

    completion.run(Mode::Split, state, choices);

    QCOMPARE(captions, QStringList {QStringLiteral("Split All")});
    QCOMPARE(_services.taskbar, QList<TaskbarState> {TaskbarState::NoProgress});
    QCOMPARE(_services.files.calls, QStringList {QStringLiteral("open ") + _dir->path()});
    // The zip request may come after run() returns, hence QTRY. It carries the output folder and
    // the run's converted paths.
    QTRY_COMPARE(zips.size(), 1);
    QCOMPARE(zips.first().at(0).toString(), _dir->path());
    QCOMPARE(zips.first().at(1).toStringList(), QStringList {output});
    // run() clears the converted paths and the zip flag on the state it was given, so the next run
    // starts clean.
    QVERIFY(state._converted_paths.isEmpty());
    QVERIFY(!state._zip_after);
    // The notice goes into the window passed in, not into a ConverterUI.
    QCOMPARE(window.findChildren<fluent::InfoBar *>().size(), 1);
}

void TestCompletion::convertAndZipPacksPicturesBesideTheFirstOutput()
{
    for (const QString &name : {QStringLiteral("r.png"), QStringLiteral("g.png"), QStringLiteral("b.png")}) {
        // Uses ImageMagick's convert to make real 4x4 red PNGs, so the conversion to JPG can
        // succeed.
        QCOMPARE(testing::runTool(
                     QStringLiteral("convert"),
                     {QStringLiteral("-size"), QStringLiteral("4x4"), QStringLiteral("xc:red"), _dir->filePath(name)}),
                 0);
    }
    const QList<FileRow *> rows = addInputs({"r.png", "g.png", "b.png"});
    for (FileRow *row : rows) {
        row->item().fmt.set(QStringLiteral("JPG"));
    }

    runAndWait(true);
    QCOMPARE(_ui->run_state()._fail_count, 0);

    // The zip result is reported in a message box; its appearance marks the end of the zip step.
    QTRY_COMPARE_WITH_TIMEOUT(_ui->findChildren<fluent::MessageBox *>().size(), 1, 20000);
    const QStringList archives = QDir(_dir->path()).entryList({QStringLiteral("converted_*.zip")});
    QCOMPARE(archives.size(), 1);
    QVERIFY(boxText(_ui->findChildren<fluent::MessageBox *>().first())
                .contains(QStringLiteral("ZIP created: ") + QDir(_dir->path()).filePath(archives.first())));
    // Once packed, the converted JPGs are removed, leaving only the archive beside the inputs.
    for (const QString &name : {QStringLiteral("r.jpg"), QStringLiteral("g.jpg"), QStringLiteral("b.jpg")}) {
        QVERIFY2(!QFileInfo::exists(_dir->filePath(name)), qPrintable(name));
    }
    QVERIFY(!_ui->run_state()._zip_after);
    QVERIFY(_ui->run_state()._converted_paths.isEmpty());
    QString listing;
    // unzip -t checks that the archive is complete and readable.
    QCOMPARE(testing::runTool(QStringLiteral("unzip"),
                              {QStringLiteral("-t"), QDir(_dir->path()).filePath(archives.first())}, &listing),
             0);
}

void TestCompletion::convertAndZipPacksBothPartsOfASplit()
{
    // The fake writes each output it is asked for, so both parts exist.
    _fake->setRules({THUMBNAIL_FAILS, {QStringLiteral("ffmpeg "), QStringLiteral("create=1")}});
    _ui->_on_tab_changed(Mode::Split);
    const QString out = _dir->filePath(QStringLiteral("out"));
    // Setting an output folder keeps the archive apart from the input talk.mp4, so the count below
    // sees only outputs.
    _ui->main_page()->set_output_dir(out);
    addInputs({"talk.mp4"});

    runAndWait(true);

    QTRY_COMPARE_WITH_TIMEOUT(_ui->findChildren<fluent::MessageBox *>().size(), 1, 20000);
    // Both split parts went into the archive and were removed afterwards.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 1);  // only the archive is left
    QVERIFY(QDir(out).entryList(QDir::Files).first().startsWith(QStringLiteral("converted_")));
}

void TestCompletion::zipTakesTheOutputsOfItsOwnRun()
{
    for (const QString &name : {QStringLiteral("r.png"), QStringLiteral("g.png"), QStringLiteral("b.png")}) {
        QCOMPARE(testing::runTool(
                     QStringLiteral("convert"),
                     {QStringLiteral("-size"), QStringLiteral("4x4"), QStringLiteral("xc:red"), _dir->filePath(name)}),
                 0);
    }
    QList<FileRow *> rows = addInputs({"r.png", "g.png"});
    for (FileRow *row : rows) {
        row->item().fmt.set(QStringLiteral("JPG"));
    }
    // "Convert & Zip" then sleep: the ZIP step waits for the machine to wake up.
    _services.power.hold = true;
    _ui->main_page()->finish_action_combo()->setCurrentIndex(2);
    runAndWait(true);
    // Waits until the sleep has really been requested and is being held.
    QTRY_VERIFY(_services.power.held);

    // Meanwhile another run converts b.png, and is not zipped.
    _ui->main_page()->finish_action_combo()->setCurrentIndex(0);
    rows = addInputs({"b.png"});
    rows.last()->item().fmt.set(QStringLiteral("JPG"));
    _ui->_run_single(rows.last());
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    const QString second = _dir->filePath(QStringLiteral("b.jpg"));
    // Only b.jpg is listed: the first run's outputs already belong to its pending zip.
    QCOMPARE(_ui->run_state()._converted_paths, QStringList {second});

    // Calling the held callback with success lets the sleep step complete and the pending zip go
    // on.
    _services.power.held(true, {});
    QTRY_COMPARE_WITH_TIMEOUT(_ui->findChildren<fluent::MessageBox *>().size(), 1, 20000);
    const QStringList archives = QDir(_dir->path()).entryList({QStringLiteral("converted_*.zip")});
    QCOMPARE(archives.size(), 1);
    QString listing;
    // Python's zipfile lists the archive's names, sorted and written to stderr, which runTool
    // captures into listing.
    QCOMPARE(
        testing::runTool(QStringLiteral("python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import sys, zipfile\n"
                                         "sys.stderr.write(','.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))"),
                          QDir(_dir->path()).filePath(archives.first())},
                         &listing),
        0);
    // Only the first run's outputs are in the archive; b.jpg is not.
    QCOMPARE(listing, QStringLiteral("g.jpg,r.jpg"));
    // The later run's output stays on disk and stays recorded for its own use.
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(_ui->run_state()._converted_paths, QStringList {second});
}

void TestCompletion::closingWhileZippingAsksAndKeepsTheFiles()
{
    const QString out = _dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    const QString small = QDir(out).filePath(QStringLiteral("a.png"));
    const QString large = QDir(out).filePath(QStringLiteral("big.mp4"));
    {
        QFile file(small);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a");
    }
    {
        // Sparse zeros: seconds to pack, no disk space.
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 512 MiB of sparse zeros takes seconds to pack, so the zip is still running when the
        // window is closed.
        QVERIFY(file.resize(qint64(512) << 20));
    }
    // Starts the collector directly on existing files, without a conversion run.
    QVERIFY(_ui->zip_collector()->start(out, {small, large}));

    // Closing asks first and leaves the window open; "Keep Window Open" keeps the archive going.
    QVERIFY(!_ui->close());
    QCOMPARE(_ui->findChildren<CloseQuestionDialog *>().size(), 1);
    CloseQuestionDialog *question = _ui->findChildren<CloseQuestionDialog *>().first();
    QCOMPARE(question->text(), _ui->_t(QStringLiteral("close_zip_question")));
    // A second close reuses the open question instead of stacking another dialog.
    QVERIFY(!_ui->close());  // asking again shows the same question
    QCOMPARE(_ui->findChildren<CloseQuestionDialog *>().size(), 1);
    question->keep_button()->click();
    QVERIFY(_ui->zip_collector()->running());

    // Closing for good stops the archive: no partial archive, every file kept, nothing more shown.
    QVERIFY(!_ui->close());
    QTRY_COMPARE(_ui->findChildren<CloseQuestionDialog *>().size(), 1);
    _ui->findChildren<CloseQuestionDialog *>().first()->stop_button()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!_ui->zip_collector()->running(), 20000);
    // Hidden files are listed too, so a leftover hidden partial archive would also fail this
    // check.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList {"a.png", "big.mp4"}));
    QCOMPARE(QFileInfo(large).size(), qint64(512) << 20);
    // Short wait so that any message box reported late would be counted below.
    QTest::qWait(50);
    QCOMPARE(_ui->findChildren<fluent::MessageBox *>().size(), 0);
}

void TestCompletion::logExport_data()
{
    QTest::addColumn<QStringList>("failures");  // one per row; empty: the row has no log
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("asked");

    // With no logs, the file picker is never shown and only the bar explains why.
    QTest::newRow("none") << QStringList {"", ""} << true << "No error logs found to export." << false;
    QTest::newRow("two failed rows") << QStringList {"first\nreason", "", "second"} << true
                                     << "Logs exported to logs.txt" << true;
    // The missing subfolder is never created, so writing to it fails after the picker was shown.
    QTest::newRow("unwritable file") << QStringList {"oops"} << false << "Could not write logs.txt" << true;
}

void TestCompletion::logExport()
{
    QFETCH(QStringList, failures);
    QFETCH(bool, writable);
    QFETCH(QString, bar);
    QFETCH(bool, asked);
    QStringList names;
    for (int index = 0; index < failures.size(); ++index) {
        names << QStringLiteral("f%1.png").arg(index);
    }
    const QList<FileRow *> rows = addInputs(names);
    for (int index = 0; index < rows.size(); ++index) {
        if (!failures[index].isEmpty()) {
            // Marks the row as failed with this text as its log; rows with an empty entry stay
            // without a log.
            rows[index]->set_done(false, failures[index]);
        }
    }
    const QString target =
        writable ? _dir->filePath(QStringLiteral("logs.txt")) : _dir->filePath(QStringLiteral("missing/logs.txt"));
    bool picked = false;
    ConverterUI::Pickers pickers = ConverterUI::dialog_pickers();
    pickers.save_log = [&](QWidget *, const QString &title, const QString &proposed) {
        picked = true;
        // QCOMPARE returns from the enclosing function on failure, so it needs a void function.
        // The outer lambda returns a QString, so the checks sit in an immediately called void
        // lambda.
        [&] {
            QCOMPARE(title, QStringLiteral("Export Error Logs"));
            QCOMPARE(proposed, QStringLiteral("error_logs.txt"));
        }();
        return target;
    };
    _ui->set_pickers(pickers);

    _ui->_export_logs();

    QCOMPARE(picked, asked);
    const QList<fluent::InfoBar *> bars = _ui->findChildren<fluent::InfoBar *>();
    QCOMPARE(bars.size(), 1);
    // Only the start is compared, because the message may continue after the file name.
    QVERIFY2(bars.first()->content().startsWith(bar), qPrintable(bars.first()->content()));
    for (int index = 0; index < rows.size(); ++index) {
        // Exporting leaves each row's log unchanged.
        QCOMPARE(rows[index]->log_data(), failures[index]);
    }
    if (asked && writable) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Each failed row, in list order, gives a "--- FILE: path ---" header followed by its log
        // and a newline. Rows without a log are left out.
        QCOMPARE(text,
                 QStringLiteral("--- FILE: %1 ---\nfirst\nreason\n--- FILE: %2 ---\nsecond\n")
                     .arg(rows[0]->item().path, rows[2]->item().path));
    }
}

VELMORA_TEST_MAIN(TestCompletion)
#include "tst_completion.moc"
