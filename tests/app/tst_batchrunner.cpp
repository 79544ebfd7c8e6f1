/*
 * Tests the batch runner against a fake FFmpeg whose rules decide, call by call, whether a process
 * fails, hangs, writes its output or prints progress. Each test starts with cleared settings, a
 * new temporary folder and a new ConverterUI whose output folder is "out" inside that folder.
 * Cleanup cancels whatever still runs and waits for the active job count to reach zero before the
 * window and the folder go. Most tests drive the window through its slots and read the run state,
 * the rows' status and log text, and the fake's recorded calls. Two tests drop the window and
 * build a BatchRunner over a BareRun, so they can record the callbacks the runner makes.
 */
#include "app/batchrunner.h"
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "app/runstate.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/searchlineedit.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// Child processes of this test, counted from /proc: every FFmpeg child must be gone once
// its job has reported.
int childProcessCount()
{
    int count = 0;
    // Each thread has its own children file under /proc/self/task, and a child started from a
    // worker thread is listed only under that thread, so the count sums over every thread.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        // A file that cannot be opened adds nothing, so without /proc the count is always 0.
        if (children.open(QIODevice::ReadOnly)) {
            // The file lists PIDs separated by spaces and may end with a space; SkipEmptyParts
            // drops the empty piece after it, so "123 456 " counts 2.
            count += QString::fromLatin1(children.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        }
    }
    return count;
}

// The rows' thumbnails grab a first frame through FFmpeg too: that grab fails at once, so
// only conversions follow the rules of a test.
const QStringList THUMBNAIL_FAILS = {QStringLiteral("pipe:1"), QStringLiteral("exit=1")};
// Selects the FFmpeg runs. The tests rely on an earlier rule winning over a later one that also
// matches a call, which is why PROBE_OK and any per-file rule come before the rules built on this
// match.
const QString HANG_RULE_MATCH = QStringLiteral("ffmpeg ");
const QStringList PROBE_OK = {QStringLiteral("ffprobe"), QStringLiteral("exit=0")};
// Keeps a job running until it is cancelled, after a Duration line that gives the input a length
// of 10 s, so the job's count stays up and its row stays Running.
const QStringList FFMPEG_HANGS = {HANG_RULE_MATCH, QStringLiteral("hang=1"),
                                  QStringLiteral("stderr=  Duration: 00:00:10.00,\\n")};
// A conversion that works: FFmpeg writes its output and ends well.
const QStringList FFMPEG_WRITES = {HANG_RULE_MATCH, QStringLiteral("create=1")};

QStringList hangsFor(const QString &name)
{
    // Like FFMPEG_HANGS, but only for calls that contain the given name, so one file can hold a
    // batch open while the others finish.
    return {name, QStringLiteral("hang=1"), QStringLiteral("stderr=  Duration: 00:00:10.00,\\n")};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A runner's surroundings without a window: a bare list on a page, a pool and the run's
// counters. The context's callbacks do nothing until a test replaces them.
struct BareRun
{
    BareRun(Mode mode, const RowServices &services)
        : t([](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); })
    {
        // The list needs a drop area with a layout and an empty-list label. All of them are
        // parented to page, which owns and deletes them.
        auto *area = new DropArea(&page);
        auto *layout = new QVBoxLayout(area);
        auto *empty = new QLabel(area);
        layout->addWidget(empty);
        // The mode is captured by value, so both the list and the context report the same fixed
        // mode for the whole run.
        list = std::make_unique<FileList>(
            area, layout, empty, new QLabel(&page), services, t, [mode] { return mode; }, nullptr);
        // The context holds raw pointers into this struct, so a BareRun must outlive any
        // BatchRunner made from its context. The tests declare the runner after it, so the runner
        // is destroyed first.
        context.window = &page;
        context.list = list.get();
        context.pool = &pool;
        context.state = &state;
        context.t = t;
        context.mode = [mode] { return mode; };
        // Callbacks that do nothing let a runner call them without a window. Tests copy the
        // context and replace only the ones they record.
        context.set_caption = [](const QString &) {};
        context.lock_ui = [](bool) {};
        context.active_jobs_changed = [](int) {};
        context.overall_progress = [](int) {};
        context.run_finished = [] {};
    }

    // Declared first, so it is initialised in the constructor's initialiser list before the body
    // hands it to the list and the context.
    const Translator t;
    QWidget page;
    std::unique_ptr<FileList> list;
    // A pool of the run's own, so a test can wait for exactly this run's jobs with waitForDone.
    QThreadPool pool;
    RunState state;
    // Its choices callback is not set here; each test that uses a BareRun supplies one.
    BatchRunner::Context context;
};

}  // namespace

class TestBatchRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingToRunChangesNothing_data();
    void nothingToRunChangesNothing();
    void batchLocksNavigationOnly();
    void poolRunsInListOrderAndCancelAllSettlesEveryRow();
    void singleRunStartsFreshWhenIdleAndJoinsARunningBatch();
    void joinIsCarriedByTheFirstVideo_data();
    void joinIsCarriedByTheFirstVideo();
    void applyToAllCopiesOnlyPresentKeys();
    void outputFolderThatCannotBeMadeFailsEveryRow();
    void twoRowsOfOneBatchCannotShareAnOutput();
    void removedRowsResultIsCountedWithoutTouchingIt();
    void splitJobGetsTheRowsFormats();
    void noRowWritesOverAListedFile_data();
    void noRowWritesOverAListedFile();
    void rowRunsAgainDuringTheBatch_data();
    void rowRunsAgainDuringTheBatch();
    void cancelAllReachesAJoinClearedFromTheList();
    void singleRunMakesTheTypedFolder_data();
    void singleRunMakesTheTypedFolder();
    void runnerWithoutAWindowTakesTheChoicesOnceAtTheStart();
    void settingChangedWhileAJobWaitsDoesNotReachIt();
    void retryFailedRunsOnlyTheFailedRowsAsTheyAreNow();
    void progressIsDrawnOncePerFrame();

private:
    QString makeInput(const QString &name);
    QList<FileRow *> addInputs(const QStringList &names);
    QStringList ffmpegInputs() const;
    void settle();
    void useRules(const QList<QStringList> &rules);
    // Which rows have a job that has not reported: the runner's to know, not the row's.
    BatchRunner *runner() const { return _ui->findChild<BatchRunner *>(); }

    // Created once for the whole suite and reset in init(), so its recorded calls normally cover
    // only the current test.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    // Records what the window asks of its services, such as the wake lock's hold and release
    // calls.
    testing::RecordedServices _services;
    std::unique_ptr<QTemporaryDir> _dir;
    // Reset in cleanup() before _dir, so the window goes while the temporary folder still exists.
    std::unique_ptr<ConverterUI> _ui;
};

void TestBatchRunner::initTestCase()
{
    // A false result aborts the whole suite, because the check runs in initTestCase.
    QVERIFY(testing::isolateWindow());
    _fake = std::make_unique<testing::FakeFfmpeg>();
    // Without a working fake, no test could run any conversion.
    QVERIFY(_fake->isValid());
}

void TestBatchRunner::init()
{
    testing::clearSettings();
    // Sound is turned off after the settings are cleared, since clearing would bring back the
    // default.
    SettingsStore::set_flag(SettingKey::PlaySound, false);
    _fake->reset();
    // Leaves only the thumbnail rule. The tests that expect a run to end Done under this rule set
    // show that the fake's default lets other calls succeed.
    useRules({});
    _services.clear();
    _dir = std::make_unique<QTemporaryDir>();
    _ui = std::make_unique<ConverterUI>(_services.window());
    // The folder is set but not created. batchLocksNavigationOnly checks that a batch creates it,
    // and nothingToRunChangesNothing checks that an empty run does not.
    _ui->main_page()->set_output_dir(_dir->filePath(QStringLiteral("out")));
}

void TestBatchRunner::cleanup()
{
    settle();
    _ui.reset();
    _dir.reset();
}

void TestBatchRunner::settle()
{
    // Does nothing without a window or with no active job, so calling it again in cleanup() after
    // a test has settled is harmless.
    if (_ui && _ui->run_state()._active_jobs > 0) {
        // While jobs are active, the same slot that starts a batch acts as Cancel All.
        _ui->_run_all(false);  // cancels
        QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 30000);
    }
}

void TestBatchRunner::useRules(const QList<QStringList> &rules)
{
    // The thumbnail rule is always put first, so even an empty rule list makes every thumbnail
    // grab fail before any other rule is tried.
    _fake->setRules(QList<QStringList> {THUMBNAIL_FAILS} + rules);
}

QString TestBatchRunner::makeInput(const QString &name)
{
    const QString path = _dir->filePath(name);
    // Parent folders are made first, so names such as "one/clip.mp4" work.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The content is never read as media; the fake's rules alone decide how a run ends.
    file.write("not really media");
    return path;
}

QList<FileRow *> TestBatchRunner::addInputs(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        paths << makeInput(name);
    }
    _ui->add_files(paths);
    // Makes the new rows exist now, not on a later event-loop pass.
    _ui->file_list()->flush_pending();
    // Returns every row of the list, not only the new ones, so a later call also returns the rows
    // added before it.
    return _ui->file_list()->rows();
}

// The input file of every FFmpeg run so far, in start order.
QStringList TestBatchRunner::ffmpegInputs() const
{
    QStringList inputs;
    for (const QStringList &call : _fake->calls()) {
        // Only the first "-i" counts, so a join that reads several inputs shows up once, under its
        // first input.
        const int flag = call.indexOf(QStringLiteral("-i"));
        // Thumbnail grabs end with "pipe:1" and are left out. flag > 0 requires "-i" to follow the
        // program name; {"ffmpeg", "-i", "/tmp/t/a.mp4", "/tmp/t/out/a.mp3"} yields "a.mp4".
        if (call.value(0) == QLatin1String("ffmpeg") && flag > 0 && call.constLast() != QLatin1String("pipe:1")) {
            inputs << QFileInfo(call.value(flag + 1)).fileName();
        }
    }
    return inputs;
}

void TestBatchRunner::nothingToRunChangesNothing_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("empty list") << Mode::Convert << QStringList {};
    // Compress has nothing to do with text or binary rows, so a list holding only them must behave
    // like an empty one.
    QTest::newRow("only unsupported rows") << Mode::Compress << QStringList {"notes.txt", "data.bin"};
}

void TestBatchRunner::nothingToRunChangesNothing()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, files);
    // The mode is set before the files are added, so the rows are judged against it.
    _ui->_on_tab_changed(mode);
    addInputs(files);
    const QString caption = _ui->main_page()->btn_convert_all()->text();

    // true asks for the ZIP variant. With nothing to run, even the ZIP flag must stay off.
    _ui->_run_all(true);

    QCOMPARE(_ui->run_state()._active_jobs, 0);
    QVERIFY(!_ui->run_state()._zip_after);
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), caption);
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
    QVERIFY(ffmpegInputs().isEmpty());
    // No job was submitted, so the typed output folder must not have been created.
    QVERIFY(!QFileInfo::exists(_dir->filePath(QStringLiteral("out"))));
}

void TestBatchRunner::batchLocksNavigationOnly()
{
    // Every conversion hangs, so all three jobs stay active while the locks are checked.
    useRules({PROBE_OK, FFMPEG_HANGS});
    const QList<FileRow *> rows = addInputs({"a.mp4", "b.mp4", "c.mp4"});
    _ui->_run_all(false);

    // The count is right at once after _run_all, with no waiting, so all three jobs are counted as
    // soon as the call returns.
    QCOMPARE(_ui->run_state()._active_jobs, 3);
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Cancel All"));
    for (FileRow *row : rows) {
        QVERIFY(runner()->runs(row));
        QVERIFY(!row->action_enabled());
    }
    QVERIFY(!_ui->main_page()->pivot()->isEnabled());
    QVERIFY(!_ui->btn_settings()->isEnabled());
    QVERIFY(!_ui->main_page()->search_inp()->isEnabled());
    QVERIFY(!_ui->main_page()->sort_combo()->isEnabled());
    // Adding files and applying settings to all stay available; only navigation, settings, search
    // and sort are locked.
    QVERIFY(_ui->main_page()->btn_add_files()->isEnabled());
    QVERIFY(_ui->main_page()->apply_all_btn()->isEnabled());
    QVERIFY(_ui->keeping_awake());
    // The output folder typed but missing is made when the batch starts.
    QVERIFY(QFileInfo(_dir->filePath(QStringLiteral("out"))).isDir());

    // A language change rebuilds the menu bar row; its settings button stays locked.
    _ui->_set_lang(QStringLiteral("fr"));
    QVERIFY(!_ui->btn_settings()->isEnabled());
    _ui->_set_lang(QStringLiteral("en"));

    // Adding files while the batch runs gives idle rows the batch leaves alone.
    addInputs({"late.mp4"});
    // The late row runs no job, so the batch keeps exactly its three.
    QCOMPARE(_ui->run_state()._active_jobs, 3);

    // Cancels the hanging jobs; the checks below show the locks and the wake lock released once
    // the count reaches zero.
    settle();
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
    QVERIFY(_ui->btn_settings()->isEnabled());
    QVERIFY(!_ui->keeping_awake());
    // Held and let go through the wake lock the window was given.
    QCOMPARE(_services.wake_lock.calls, QStringLiteral("+-"));
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Convert All"));
}

void TestBatchRunner::poolRunsInListOrderAndCancelAllSettlesEveryRow()
{
    // With two workers, only two jobs can reach FFmpeg while both hang; the other three wait in
    // the queue.
    _ui->executor()->setMaxThreadCount(2);
    useRules({PROBE_OK, FFMPEG_HANGS});
    const QList<FileRow *> rows = addInputs({"1.mp4", "2.mp4", "3.mp4", "4.mp4", "5.mp4"});
    _ui->_run_all(false);

    QTRY_COMPARE_WITH_TIMEOUT(ffmpegInputs().size(), 2, 20000);
    // A short wait that would let a wrongly started third job appear in the recorded calls.
    QTest::qWait(300);  // no third job may start while both workers hang
    QStringList running = ffmpegInputs();
    running.sort();  // the two workers race to their first call
    QCOMPARE(running, (QStringList {"1.mp4", "2.mp4"}));

    _ui->_run_all(false);  // the button now cancels everything
    // Cancelling includes killing the two hung processes, so this waits for their jobs to report.
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);

    QCOMPARE(ffmpegInputs().size(), 2);  // the waiting three never reached FFmpeg
    // All five rows count as cancelled, the two running and the three queued, and none as failed.
    QCOMPARE(_ui->run_state()._cancel_count, 5);
    QCOMPARE(_ui->run_state()._fail_count, 0);
    for (int index = 0; index < rows.size(); ++index) {
        QVERIFY(!runner()->runs(rows[index]));
        QVERIFY(!rows[index]->state().job_pending());
        QCOMPARE(rows[index]->status_text(), QStringLiteral("Cancelled"));
        // Only the rows that never reached FFmpeg have a log that is exactly "Cancelled".
        if (index >= 2) {
            QCOMPARE(rows[index]->log_data(), QStringLiteral("Cancelled"));
        }
    }
    // Every hung FFmpeg child must be gone once its job has reported.
    QTRY_COMPARE_WITH_TIMEOUT(childProcessCount(), 0, 5000);
    // No partial output of the cancelled runs is left in the output folder.
    QVERIFY(QDir(_dir->filePath(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());
}

void TestBatchRunner::singleRunStartsFreshWhenIdleAndJoinsARunningBatch()
{
    useRules({PROBE_OK, FFMPEG_HANGS});
    const QList<FileRow *> rows = addInputs({"a.mp4", "b.mp4"});

    // A single row while a batch runs becomes part of it: the button cancels both.
    _ui->_run_all(true);
    QCOMPARE(_ui->run_state()._active_jobs, 2);
    // The output folder is cleared after the batch has started, before the late row is added and
    // run.
    _ui->main_page()->set_output_dir(QString());
    addInputs({"c.mp4"});
    FileRow *late = _ui->file_list()->rows().last();
    // A single row run while a batch is active joins that batch: the count goes from 2 to 3, and
    // the ZIP flag stays set.
    _ui->_run_single(late);
    QCOMPARE(_ui->run_state()._active_jobs, 3);
    QVERIFY(_ui->run_state()._zip_after);
    settle();
    QCOMPARE(_ui->run_state()._cancel_count, 3);
    QCOMPARE(_ui->run_state()._fail_count, 0);
    // The flag is read through load(), so it is an atomic shared with the jobs; Cancel All has set
    // it.
    QVERIFY(_ui->run_state()._cancelled_all->load());

    // After the cancelled batch, a single row starts from nothing and really runs.
    useRules({});
    _ui->_run_single(rows.first());
    // A single run while idle starts a new run, so the previous batch's ZIP flag and counters are
    // cleared.
    QVERIFY(!_ui->run_state()._zip_after);
    QCOMPARE(_ui->run_state()._fail_count, 0);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    QCOMPARE(rows.first()->status_text(), QStringLiteral("Done"));
    QCOMPARE(_ui->run_state()._fail_count, 0);
    QCOMPARE(_ui->run_state()._converted_paths.size(), 1);
    // The run records the same path that the row reports as its last output.
    QCOMPARE(rows.first()->last_output(), _ui->run_state()._converted_paths.first());
}

void TestBatchRunner::joinIsCarriedByTheFirstVideo_data()
{
    QTest::addColumn<QStringList>("files");
    // The index of the first video file, which carries the whole join.
    QTest::addColumn<int>("carrier");  // -1: nothing is joined

    QTest::newRow("video, audio, video") << QStringList {"a.mp4", "b.mp3", "c.mkv"} << 0;
    QTest::newRow("audio leads") << QStringList {"a.wav", "b.mp4", "c.mov"} << 1;
    QTest::newRow("three audio files") << QStringList {"a.mp3", "b.wav", "c.ogg"} << -1;
}

void TestBatchRunner::joinIsCarriedByTheFirstVideo()
{
    QFETCH(QStringList, files);
    QFETCH(int, carrier);
    useRules({PROBE_OK, FFMPEG_HANGS});
    _ui->_on_tab_changed(Mode::Join);
    const QList<FileRow *> rows = addInputs(files);

    _ui->_run_all(false);

    for (int index = 0; index < rows.size(); ++index) {
        // Video is told here by extension; audio rows fail at once with "Not a video file".
        const bool video = QRegularExpression(QStringLiteral("\\.(mp4|mkv|mov)$")).match(files[index]).hasMatch();
        if (!video) {
            QCOMPARE(rows[index]->status_text(), QStringLiteral("Failed"));
            QCOMPARE(rows[index]->log_data(), QStringLiteral("Not a video file"));
        } else if (index != carrier) {
            QCOMPARE(rows[index]->status_text(), QStringLiteral("Done"));
        }
    }
    // With no video there is no job: the window stays unlocked and no notice appears. The 200 ms
    // wait would let a wrongly started FFmpeg call show up.
    if (carrier < 0) {
        QCOMPARE(_ui->run_state()._active_jobs, 0);
        QVERIFY(_ui->main_page()->pivot()->isEnabled());
        QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Join All"));
        QVERIFY(_ui->findChildren<fluent::InfoBar *>().isEmpty());
        QTest::qWait(200);
        QVERIFY(ffmpegInputs().isEmpty());
        return;
    }
    // The whole join is one job, held by the carrier's row.
    QCOMPARE(_ui->run_state()._active_jobs, 1);
    QVERIFY(runner()->runs(rows[carrier]));
    QCOMPARE(rows[carrier]->state().status, RowStatus::Running);
    QTRY_VERIFY_WITH_TIMEOUT(!ffmpegInputs().isEmpty(), 20000);
    QString output;
    // The last non-thumbnail FFmpeg call is the join, and its last argument is the file it writes.
    for (const QStringList &call : _fake->calls()) {
        if (call.value(0) == QLatin1String("ffmpeg") && call.constLast() != QLatin1String("pipe:1")) {
            output = call.constLast();
        }
    }
    QCOMPARE(QFileInfo(output).absolutePath(), QFileInfo(_dir->filePath(QStringLiteral("out"))).absoluteFilePath());
    // FFmpeg writes a temporary name beside the output, moved into place after success.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\.joined_\\d{6}\\.mp4\\.part-[0-9a-z]+\\.mp4$"))
                 .match(QFileInfo(output).fileName())
                 .hasMatch(),
             qPrintable(output));

    settle();
    QVERIFY(!runner()->runs(rows[carrier]));
    QCOMPARE(rows[carrier]->status_text(), QStringLiteral("Cancelled"));
}

void TestBatchRunner::applyToAllCopiesOnlyPresentKeys()
{
    const QList<FileRow *> rows = addInputs({"a.mp4", "b.mkv", "c.avi"});
    // A reference into the first row's item, so the later change of volume also acts on the row.
    FileItem &first = rows[0]->item();
    first.fmt.set(QStringLiteral("MP3"));
    first.bitrate = QStringLiteral("320k");
    rows[1]->item().volume = 0.5;
    rows[1]->item().start_time = QStringLiteral("00:00:05");

    // Copies from the first row only the keys it holds: format and bitrate reach the other rows,
    // while rows[1]'s own volume and start time stay.
    _ui->_apply_to_all();
    QCOMPARE(rows[1]->item().fmt.get(), QStringLiteral("MP3"));
    QCOMPARE(rows[2]->item().bitrate, QStringLiteral("320k"));
    QCOMPARE(rows[1]->item().volume, std::optional<double>(0.5));  // the first row never had one
    QCOMPARE(rows[1]->item().start_time, std::optional<QString>(QStringLiteral("00:00:05")));
    // The paths are not among the copied keys; each row keeps its own input.
    QCOMPARE(rows[0]->item().path, _dir->filePath(QStringLiteral("a.mp4")));
    QCOMPARE(rows[1]->item().path, _dir->filePath(QStringLiteral("b.mkv")));
    const QList<fluent::InfoBar *> bars = _ui->findChildren<fluent::InfoBar *>();
    // One apply shows exactly one notice.
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->content(), QStringLiteral("Settings applied to all files."));

    // Once the first row has them, its optional keys go everywhere; compress quality resets.
    first.volume = 1.5;
    // In Compress the quality control takes part in the apply, so the quality set on rows[2] just
    // before is not kept.
    _ui->_on_tab_changed(Mode::Compress);
    rows[2]->set_quality(30);
    _ui->_apply_to_all();
    QCOMPARE(rows[1]->item().volume, std::optional<double>(1.5));
    QCOMPARE(rows[2]->item().volume, std::optional<double>(1.5));
    QCOMPARE(rows[2]->quality(), 80);
}

void TestBatchRunner::outputFolderThatCannotBeMadeFailsEveryRow()
{
    const QList<FileRow *> rows = addInputs({"a.mp4", "b.mp4"});
    // A plain file named "plainfile" makes "plainfile/sub" impossible to create.
    const QString blocker = makeInput(QStringLiteral("plainfile"));
    _ui->main_page()->set_output_dir(blocker + QStringLiteral("/sub"));

    _ui->_run_all(false);

    for (FileRow *row : rows) {
        QVERIFY(!runner()->runs(row));
        QCOMPARE(row->status_text(), QStringLiteral("Failed"));
        QVERIFY2(row->log_data().startsWith(QStringLiteral("Cannot create the output folder: ")),
                 qPrintable(row->log_data()));
        // The prefix must be followed by a reason, so the log holds more than the prefix alone.
        QVERIFY(row->log_data().size() > QStringLiteral("Cannot create the output folder: ").size());
    }
    // Every row failed before any job was submitted, so the run ends at once with the window
    // unlocked.
    QCOMPARE(_ui->run_state()._active_jobs, 0);
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Convert All"));
    // Gives a wrongly started FFmpeg call time to appear before checking that there was none.
    QTest::qWait(200);
    QVERIFY(ffmpegInputs().isEmpty());
}

void TestBatchRunner::twoRowsOfOneBatchCannotShareAnOutput()
{
    // One name in two folders, one output folder: both would write out/clip.mp3.
    const QList<FileRow *> rows = addInputs({"one/clip.mp4", "two/clip.mkv"});
    for (FileRow *row : rows) {
        // Both rows now target out/clip.mp3 in the shared output folder.
        row->item().fmt.set(QStringLiteral("MP3"));
    }
    _ui->_run_all(false);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);

    // Which of the two rows wins is not fixed, so the failed one is picked by its status below;
    // its log names the winner's output.
    QCOMPARE(_ui->run_state()._converted_paths.size(), 1);
    QCOMPARE(_ui->run_state()._fail_count, 1);
    const FileRow *refused = rows[0]->status_text() == QLatin1String("Failed") ? rows[0] : rows[1];
    QCOMPARE(refused->log_data(),
             QStringLiteral("Another file of this batch writes the same output: ")
                 + _ui->run_state()._converted_paths.first());
    // The clash is found before the second row reaches FFmpeg.
    QCOMPARE(ffmpegInputs().size(), 1);
}

void TestBatchRunner::removedRowsResultIsCountedWithoutTouchingIt()
{
    // Each run takes 300 ms and reports halfway through a 1 s length, so both jobs are still
    // running when the row is removed.
    useRules({PROBE_OK,
              {HANG_RULE_MATCH, QStringLiteral("delay_ms=300"),
               QStringLiteral("stderr=  Duration: 00:00:01.00,\\nsize= 1kB time=00:00:00.50\\n")}});
    const QList<FileRow *> rows = addInputs({"kept.mp4", "gone.mp4"});
    _ui->_run_all(false);
    // A guarded pointer, so the test can see the row widget deleted while its job is still
    // running.
    QPointer<FileRow> gone = rows[1];
    _ui->file_list()->remove_row(rows[1]);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 5000);

    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    // The removed row's output is still counted, with no failure, even though its row is gone.
    QCOMPARE(_ui->run_state()._converted_paths.size(), 2);
    QCOMPARE(_ui->run_state()._fail_count, 0);
    QCOMPARE(rows[0]->status_text(), QStringLiteral("Done"));
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Convert All"));
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
}

void TestBatchRunner::splitJobGetsTheRowsFormats()
{
    _ui->_on_tab_changed(Mode::Split);
    const QList<FileRow *> rows = addInputs({"talk.mp4"});
    // The split row's audio format combo is found by its object name.
    auto *audio = rows[0]->findChild<QComboBox *>(QStringLiteral("split_a_combo"));
    QVERIFY(audio);
    audio->setCurrentIndex(audio->findText(QStringLiteral("WAV")));
    // The row reports the chosen format in lowercase.
    QCOMPARE(rows[0]->split_audio_format(), QStringLiteral("wav"));

    _ui->_run_all(false);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);

    QCOMPARE(rows[0]->status_text(), QStringLiteral("Done"));
    // A split records both outputs in one entry joined by "||": the video first, then the audio.
    const QStringList parts = _ui->run_state()._converted_paths.value(0).split(QStringLiteral("||"));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(QFileInfo(parts[0]).fileName(), QStringLiteral("talk_video.mp4"));
    QCOMPARE(QFileInfo(parts[1]).fileName(), QStringLiteral("talk_audio.wav"));
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Split All"));
}

void TestBatchRunner::noRowWritesOverAListedFile_data()
{
    QTest::addColumn<bool>("whole_batch");
    QTest::newRow("Convert & Zip") << true;
    QTest::newRow("the row's own button") << false;
}

void TestBatchRunner::noRowWritesOverAListedFile()
{
    // The default settings (overwrite on, pattern "{name}", beside the input): photo.jpg to
    // PNG would write photo.png, which is listed itself.
    QFETCH(bool, whole_batch);
    // With no output folder, outputs go beside their inputs, as the comment below describes.
    _ui->main_page()->set_output_dir(QString());
    // Two real images in different colours, so the listed PNG's bytes differ from anything a
    // converted JPEG would write.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(_dir->filePath(QStringLiteral("photo.jpg"))));
    picture.fill(Qt::blue);
    const QString listed_png = _dir->filePath(QStringLiteral("photo.png"));
    QVERIFY(picture.save(listed_png));
    const QByteArray original = contentOf(listed_png);
    _ui->add_files({_dir->filePath(QStringLiteral("photo.jpg")), listed_png});
    _ui->file_list()->flush_pending();
    const QList<FileRow *> rows = _ui->file_list()->rows();
    QCOMPARE(rows.size(), 2);
    // photo.jpg to PNG would replace the listed photo.png, while photo.png to ICO names a file
    // that is not listed.
    rows[0]->item().fmt.set(QStringLiteral("PNG"));
    rows[1]->item().fmt.set(QStringLiteral("ICO"));

    if (whole_batch) {
        _ui->_run_all(true);
    } else {
        _ui->_run_single(rows[0]);
    }
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);

    QCOMPARE(rows[0]->status_text(), QStringLiteral("Failed"));
    // The refused path is shown with native separators.
    QCOMPARE(rows[0]->log_data(),
             QStringLiteral("Would replace another listed file: ") + QDir::toNativeSeparators(listed_png));
    if (whole_batch) {
        // In a batch the refusal fails only its own row; the other row goes on to Done.
        QCOMPARE(rows[1]->status_text(), QStringLiteral("Done"));
    }
    QTest::qWait(300);  // a ZIP collection of the batch's outputs would have run by now
    QCOMPARE(contentOf(listed_png), original);
}

void TestBatchRunner::rowRunsAgainDuringTheBatch_data()
{
    QTest::addColumn<bool>("cancel_first");
    QTest::newRow("after it finished") << false;
    QTest::newRow("after it was cancelled") << true;
}

void TestBatchRunner::rowRunsAgainDuringTheBatch()
{
    // "keep.mp4" holds the batch open while "again.mp4" runs a second time with its own button.
    QFETCH(bool, cancel_first);
    // keep.mp4 hangs to hold the batch open. In the cancel case again.mp4 hangs too, so it can be
    // cancelled while running; every other FFmpeg call writes its output.
    QList<QStringList> rules {PROBE_OK, hangsFor(QStringLiteral("keep.mp4"))};
    if (cancel_first) {
        rules << hangsFor(QStringLiteral("again.mp4"));
    }
    useRules(rules + QList<QStringList> {FFMPEG_WRITES});
    const QList<FileRow *> rows = addInputs({"again.mp4", "keep.mp4"});
    for (FileRow *row : rows) {
        row->item().fmt.set(QStringLiteral("MP3"));
    }
    FileRow *again = rows[0];
    _ui->_run_all(false);
    if (cancel_first) {
        QTRY_COMPARE_WITH_TIMEOUT(ffmpegInputs().size(), 2, 20000);
        // On a running row this cancels the job; the row stays in the list as Cancelled.
        _ui->file_list()->remove_or_cancel(again);
        QTRY_VERIFY_WITH_TIMEOUT(!runner()->runs(again), 20000);
        // The rule that made again.mp4 hang is dropped, so its second run writes its output.
        useRules({PROBE_OK, hangsFor(QStringLiteral("keep.mp4")), FFMPEG_WRITES});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->runs(again), 20000);
    QCOMPARE(again->status_text(), cancel_first ? QStringLiteral("Cancelled") : QStringLiteral("Done"));
    // keep.mp4's hanging job still holds the batch.
    QCOMPARE(_ui->run_state()._active_jobs, 1);

    // The single run joins the active batch, so when it ends the count is back to keep's one job.
    _ui->_run_single(again);
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->runs(again), 20000);
    QVERIFY2(again->status_text() == QLatin1String("Done"), qPrintable(again->log_data()));
    // The second run writes into the page's output folder.
    QCOMPARE(again->last_output(), _dir->filePath(QStringLiteral("out/again.mp3")));
    QCOMPARE(_ui->run_state()._active_jobs, 1);  // the batch goes on
}

void TestBatchRunner::cancelAllReachesAJoinClearedFromTheList()
{
    useRules({PROBE_OK, FFMPEG_HANGS});
    _ui->_on_tab_changed(Mode::Join);
    addInputs({"a.mp4", "b.mp4"});
    _ui->_run_all(false);
    // Waits until the join has reached FFmpeg, so a live process is running when the list is
    // cleared.
    QTRY_VERIFY_WITH_TIMEOUT(!ffmpegInputs().isEmpty(), 20000);

    _ui->file_list()->clear_list();
    QVERIFY(_ui->file_list()->rows().isEmpty());  // the joining row went too
    // Clearing the list removes the rows but not the job, which still counts.
    QCOMPARE(_ui->run_state()._active_jobs, 1);

    // With a job active, the button cancels it, even though its row is gone.
    _ui->_run_all(false);  // Cancel All
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 10000);
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
    QCOMPARE(_ui->main_page()->btn_convert_all()->text(), QStringLiteral("Join All"));
    // The join's FFmpeg child must be gone as well.
    QTRY_COMPARE_WITH_TIMEOUT(childProcessCount(), 0, 5000);
}

void TestBatchRunner::singleRunMakesTheTypedFolder_data()
{
    QTest::addColumn<QString>("output_dir");  // relative to the test folder
    QTest::addColumn<QString>("output");  // empty: the row fails
    QTest::newRow("missing folder is made") << "out/deeper"
                                            << "out/deeper/clip.mp3";
    QTest::newRow("folder that cannot be made") << "plainfile/sub"
                                                << "";
}

void TestBatchRunner::singleRunMakesTheTypedFolder()
{
    QFETCH(QString, output_dir);
    QFETCH(QString, output);
    useRules({PROBE_OK, FFMPEG_WRITES});
    // Created in both cases, so the second case's "plainfile/sub" cannot be made.
    makeInput(QStringLiteral("plainfile"));
    // With overwrite on, a fall-back to the input's folder would replace this file.
    const QString beside = makeInput(QStringLiteral("clip.mp3"));
    const QByteArray kept = contentOf(beside);
    FileRow *row = addInputs({"clip.mp4"}).first();
    row->item().fmt.set(QStringLiteral("MP3"));
    _ui->main_page()->set_output_dir(_dir->filePath(output_dir));

    _ui->_run_single(row);
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->runs(row), 20000);
    QCOMPARE(_ui->run_state()._active_jobs, 0);
    QVERIFY(_ui->main_page()->pivot()->isEnabled());
    // Whether the run works or fails, the file beside the input is never touched.
    QCOMPARE(contentOf(beside), kept);

    if (output.isEmpty()) {
        QCOMPARE(row->status_text(), QStringLiteral("Failed"));
        QVERIFY2(row->log_data().startsWith(QStringLiteral("Cannot create the output folder: ")),
                 qPrintable(row->log_data()));
        // The row fails before any job reaches FFmpeg.
        QVERIFY(ffmpegInputs().isEmpty());
        return;
    }
    QVERIFY2(row->status_text() == QLatin1String("Done"), qPrintable(row->log_data()));
    QCOMPARE(row->last_output(), _dir->filePath(output));
    QVERIFY(QFileInfo(_dir->filePath(output)).isFile());
}

// The runner on its own: a bare list, a pool, and the page's choices as a value asked for once
// when the run starts; a change of the page afterwards does not reach the run.
void TestBatchRunner::runnerWithoutAWindowTakesTheChoicesOnceAtTheStart()
{
    // No window exists, so cleanup()'s settle() does nothing, and only this test's own runner and
    // pool are involved.
    _ui.reset();
    useRules({PROBE_OK, FFMPEG_WRITES});
    // Join mode: a.mp4 and c.mkv are videos, b.mp3 is audio.
    BareRun bare(Mode::Join, _services.rows());
    FileList &list = *bare.list;
    RunChoices choices;
    choices.output_dir = _dir->filePath(QStringLiteral("joined"));
    choices.join_format = QStringLiteral("mkv");
    choices.watermark = QStringLiteral("Mark");
    int asked = 0;
    QStringList captions;
    QList<bool> locks;
    bool finished = false;

    // The copy keeps the no-op callbacks of the BareRun and replaces only those recorded here. The
    // lambdas capture locals by reference, and these locals are declared before the runner, so
    // they outlive it.
    BatchRunner::Context context = bare.context;
    context.choices = [&] {
        ++asked;
        return choices;
    };
    context.set_caption = [&](const QString &caption) { captions << caption; };
    context.lock_ui = [&](bool lock) { locks << lock; };
    context.run_finished = [&] { finished = true; };
    BatchRunner runner(std::move(context), nullptr);

    list.add_files(
        {makeInput(QStringLiteral("a.mp4")), makeInput(QStringLiteral("b.mp3")), makeInput(QStringLiteral("c.mkv"))});
    list.flush_pending();
    runner.run_all(false);
    // Changed after run_all returns; the run must still use the folder and watermark it read at
    // the start.
    choices.output_dir = _dir->filePath(QStringLiteral("elsewhere"));
    choices.watermark.clear();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    // Waits for the pool's workers as well, so none still touches the list when the checks run.
    bare.pool.waitForDone();

    // The choices were read exactly once, when the run started.
    QCOMPARE(asked, 1);
    // Only the start is reported through set_caption and lock_ui; the end of the run reaches the
    // context through run_finished alone.
    QCOMPARE(captions, QStringList {QStringLiteral("Cancel All")});
    QCOMPARE(locks, QList<bool> {true});
    const QList<FileRow *> rows = list.rows();
    QCOMPARE(rows[1]->log_data(), QStringLiteral("Not a video file"));
    QVERIFY2(rows[0]->status_text() == QLatin1String("Done"), qPrintable(rows[0]->log_data()));
    const QString output = rows[0]->last_output();
    // The output name is visible, with no leading dot, and ends in the chosen join format.
    QCOMPARE(QFileInfo(output).absolutePath(), _dir->filePath(QStringLiteral("joined")));
    QVERIFY2(QRegularExpression(QStringLiteral("^joined_\\d{6}\\.mkv$")).match(QFileInfo(output).fileName()).hasMatch(),
             qPrintable(output));
    QCOMPARE(bare.state._converted_paths, QStringList {output});
    // The watermark text appears among the arguments of some FFmpeg call, so the choice read at
    // the start reached the job.
    bool marked = false;
    for (const QStringList &call : _fake->calls()) {
        marked = marked
            || (call.value(0) == QLatin1String("ffmpeg")
                && call.join(QLatin1Char(' ')).contains(QLatin1String("Mark")));
    }
    QVERIFY(marked);
    // The folder named after the run started was never created.
    QVERIFY(!QFileInfo::exists(_dir->filePath(QStringLiteral("elsewhere"))));
}

// The rename pattern half typed on the settings page while a job waits for a worker: the job
// keeps the settings of the moment it was submitted; a job submitted later has the new ones.
void TestBatchRunner::settingChangedWhileAJobWaitsDoesNotReachIt()
{
    // A single worker, so second.mp4 waits in the queue while first.mp4 hangs.
    _ui->executor()->setMaxThreadCount(1);
    useRules({PROBE_OK, hangsFor(QStringLiteral("first.mp4")), FFMPEG_WRITES});
    const QList<FileRow *> rows = addInputs({"first.mp4", "second.mp4"});
    for (FileRow *row : rows) {
        row->item().fmt.set(QStringLiteral("MP3"));
    }
    _ui->_run_all(false);
    // Only first.mp4 has reached FFmpeg; second.mp4 is still waiting.
    QTRY_COMPARE_WITH_TIMEOUT(ffmpegInputs(), QStringList {QStringLiteral("first.mp4")}, 20000);

    // Flush::Now writes the new pattern at once, before the waiting job gets its worker.
    SettingsStore::set_text(SettingKey::RenamePattern, QStringLiteral("{name}-la"), Flush::Now);
    // Cancelling the hanging job frees the only worker for second.mp4.
    _ui->file_list()->remove_or_cancel(rows[0]);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    QVERIFY2(rows[1]->status_text() == QLatin1String("Done"), qPrintable(rows[1]->log_data()));
    // The waiting job keeps the pattern of the moment it was submitted, so it writes second.mp3,
    // not second-la.mp3.
    QCOMPARE(rows[1]->last_output(), _dir->filePath(QStringLiteral("out/second.mp3")));

    useRules({PROBE_OK, FFMPEG_WRITES});
    _ui->_run_single(rows[0]);
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->runs(rows[0]), 20000);
    // A job submitted after the change uses the new pattern: {name}-la gives first-la.mp3.
    QCOMPARE(rows[0]->last_output(), _dir->filePath(QStringLiteral("out/first-la.mp3")));
}

// A run ends with a failure, a success and a row the user cancelled: "Retry failed", on the
// notice that counts the failure and in the Convert All menu, runs the failed row alone, with
// the target it has now; while jobs run it does nothing.
void TestBatchRunner::retryFailedRunsOnlyTheFailedRowsAsTheyAreNow()
{
    // Three workers, so all three files reach FFmpeg together.
    _ui->executor()->setMaxThreadCount(3);
    // bad.mp4 exits with code 1, slow.mp4 hangs, and every other FFmpeg call writes its output.
    useRules({PROBE_OK,
              {QStringLiteral("/bad.mp4"), QStringLiteral("exit=1"), QStringLiteral("stderr=broken\\n")},
              hangsFor(QStringLiteral("/slow.mp4")),
              FFMPEG_WRITES});
    const QList<FileRow *> rows = addInputs({"bad.mp4", "ok.mp4", "slow.mp4"});
    QAction *retry = _ui->retry_failed_action();
    // Emitting aboutToShow makes the menu update the action before its enabled state is read.
    const auto retryOffered = [this, retry] {
        emit _ui->main_page()->ca_menu()->aboutToShow();
        return retry->isEnabled();
    };
    _ui->_run_all(false);
    // One active job left means bad.mp4 has failed and ok.mp4 has finished, while slow.mp4 still
    // hangs.
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 1, 20000);
    QCOMPARE(rows[0]->state().status, RowStatus::Failed);
    QVERIFY(!retryOffered());
    // While jobs run, a retry starts nothing, so the count stays at 1.
    _ui->_retry_failed();  // jobs still run: nothing starts
    QCOMPARE(_ui->run_state()._active_jobs, 1);
    QTRY_COMPARE_WITH_TIMEOUT(ffmpegInputs().size(), 3, 20000);

    // The remove button on a running row cancels its job.
    rows[2]->on_rm_clicked();  // the user cancels the slow one
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    QCOMPARE(rows[2]->state().status, RowStatus::Cancelled);
    QVERIFY(retryOffered());
    QCOMPARE(retry->text(), QStringLiteral("Retry failed"));
    QList<QPushButton *> offered;
    // Exactly one Retry failed button must exist, on an Error notice, with an accessible name
    // equal to its text.
    for (const fluent::InfoBar *bar : _ui->findChildren<fluent::InfoBar *>()) {
        for (QPushButton *button : bar->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Retry failed")) {
                QCOMPARE(bar->severity(), fluent::InfoBarSeverity::Error);
                QCOMPARE(button->accessibleName(), button->text());
                offered << button;
            }
        }
    }
    QCOMPARE(offered.size(), 1);

    // The failed row's format is changed before the retry, so the retry must use the target the
    // row has now.
    rows[0]->item().fmt.set(QStringLiteral("MKV"));
    // Clears the recorded calls, so ffmpegInputs shows only what the retry runs.
    _fake->reset();
    useRules({PROBE_OK, FFMPEG_WRITES});
    offered.first()->click();
    // The retried job counts as soon as the click returns.
    QCOMPARE(_ui->run_state()._active_jobs, 1);
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);

    QCOMPARE(ffmpegInputs(), QStringList {"bad.mp4"});
    QCOMPARE(rows[0]->state().status, RowStatus::Done);
    QCOMPARE(QFileInfo(rows[0]->last_output()).suffix(), QStringLiteral("mkv"));
    QCOMPARE(rows[1]->state().status, RowStatus::Done);
    QCOMPARE(rows[2]->state().status, RowStatus::Cancelled);
    // The retry is a new run of one row, so its counters hold one success and no failure.
    QCOMPARE(_ui->run_state()._done_count, 1);
    QCOMPARE(_ui->run_state()._fail_count, 0);
    QVERIFY(!retryOffered());
    // Once nothing failed, a retry runs nothing.
    _ui->_retry_failed();
    QCOMPARE(_ui->run_state()._active_jobs, 0);
}

// FFmpeg reports many times between two frames of the screen: the row and the overall average
// are drawn once with the latest figure, and the job's last figure stays on its row after its
// result.
void TestBatchRunner::progressIsDrawnOncePerFrame()
{
    _ui.reset();
    // Kept below 10: the pattern pads the seconds with a single "0", so 10 would give "010".
    constexpr int REPORTS = 9;
    QString reports = QStringLiteral("stderr=  Duration: 00:00:10.00,\\n");
    for (int second = 1; second <= REPORTS; ++second) {
        // Reports at 1 to 9 s of a 10 s length, joined by carriage returns like FFmpeg's own
        // progress lines.
        reports += QStringLiteral("frame=1 time=00:00:0%1.00 speed=1x\\r").arg(second);
    }
    useRules({PROBE_OK, {HANG_RULE_MATCH, QStringLiteral("create=1"), reports}});
    BareRun bare(Mode::Convert, _services.rows());
    FileList &list = *bare.list;
    RunChoices choices;
    choices.output_dir = _dir->filePath(QStringLiteral("out"));
    QList<int> averages;
    bool finished = false;
    BatchRunner::Context context = bare.context;
    context.choices = [&] { return choices; };
    // Records every overall average drawn, so the test can count how many times it was drawn.
    context.overall_progress = [&](int average) { averages << average; };
    context.run_finished = [&] { finished = true; };
    BatchRunner runner(std::move(context), nullptr);

    list.add_files({makeInput(QStringLiteral("a.mp4"))});
    list.flush_pending();
    runner.run_all(false);
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    bare.pool.waitForDone();

    FileRow *row = list.rows().constFirst();
    QVERIFY2(row->status_text() == QLatin1String("Done"), qPrintable(row->log_data()));
    // The last report, 9 s of 10, is 90 %, and that figure stays on the row after its result.
    QCOMPARE(row->progress_value(), REPORTS * 10);
    // Nine reports drew fewer averages, so reports arriving between two frames were drawn once,
    // with the latest figure.
    QVERIFY2(averages.size() < REPORTS, qPrintable(QString::number(averages.size())));
}

VELMORA_TEST_MAIN(TestBatchRunner)
#include "tst_batchrunner.moc"
