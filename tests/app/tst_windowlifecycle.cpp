// Closing a window with work in progress, and the list that outlives a crash: the question
// closing asks and what each answer does to running jobs and an archive being written, and the
// list kept in a session folder, offered again only after a start that did not end normally.
#include "app/batchrunner.h"
#include "app/closequestion.h"
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/listsession.h"
#include "app/mainpage.h"
#include "app/zipcollector.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "fluent/infobar.h"
#include "fluent/pivot.h"
#include "fluent/pushbutton.h"
#include "rows/filerow.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;

// QTest::addColumn and QFETCH need both enums registered as metatypes so the data tables can carry
// them.
Q_DECLARE_METATYPE(velmora::CloseQuestion)
Q_DECLARE_METATYPE(velmora::CloseChoice)

namespace {

const QStringList NO_THUMBNAILS = {QStringLiteral("pipe:1"), QStringLiteral("exit=1")};
// Installed with NO_THUMBNAILS in init before every test; closingDoesWhatTheAnswerSays expects a
// started job to still be Running 200 ms after the window goes, so the fake must keep a started
// conversion going.
const QStringList CONVERSION_HANGS = {QStringLiteral("ffmpeg -y"), QStringLiteral("create=1"), QStringLiteral("hang=1"),
                                      QStringLiteral("stderr=  Duration: 00:10:00.00,\\n")};

// The bars over the window that carry a button of that text.
QList<fluent::InfoBar *> barsWithButton(const QWidget *window, const QString &text)
{
    QList<fluent::InfoBar *> found;
    // findChildren searches the whole tree, so bars nested anywhere under the window are found,
    // and a bar is appended once for each matching button it holds.
    for (fluent::InfoBar *bar : window->findChildren<fluent::InfoBar *>()) {
        for (const QPushButton *button : bar->findChildren<QPushButton *>()) {
            if (button->text() == text) {
                found << bar;
            }
        }
    }
    return found;
}

// Returns the first button of the bar with exactly that text, or nullptr; it is called only on a
// bar that barsWithButton already found, so the click cannot land on null.
QPushButton *buttonOf(const fluent::InfoBar *bar, const QString &text)
{
    for (QPushButton *button : bar->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, initTestCase once before all, and init and cleanup
// around each one, so every test gets a new window and a fresh temporary folder.
class TestWindowLifecycle final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closeQuestionFitsWhatRuns_data();
    void closeQuestionFitsWhatRuns();
    void closingDoesWhatTheAnswerSays_data();
    void closingDoesWhatTheAnswerSays();
    void closeDialogIsReachableByKeyboardAndEscapeKeeps();
    void listIsKeptAndOfferedAfterACrashOnly();

private:
    // Writes a short text file into this test's temporary folder and returns its path; the file
    // only has to exist to be added as a row, since its content is not real media.
    QString makeInput(const QString &name);
    // A ZIP collection of a sparse half-gigabyte file: seconds of packing.
    void startLongArchive();
    // Set as the window's output folder in init; the tests count its files to see a job's output
    // appear, and to see it vanish after a stop.
    QString outFolder() const { return _dir->filePath(QStringLiteral("out")); }

    // Built once in initTestCase and only reset in init, so its rules are set again for each test.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    testing::RecordedServices _services;
    std::unique_ptr<QTemporaryDir> _dir;
    // Rebuilt in init after the settings reset; it is destroyed in cleanup before _dir so no job
    // outlives the folder it writes to.
    std::unique_ptr<ConverterUI> _ui;
    // Each question the installed close asker received, in order; cleared in init.
    QList<CloseQuestion> _asked;
};

void TestWindowLifecycle::initTestCase()
{
    QVERIFY(testing::isolateWindow());
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

// The settings are reset before the window is built so it starts from them; _dir must exist before
// outFolder() is used on the last line.
void TestWindowLifecycle::init()
{
    testing::resetWindowSettings();
    _fake->reset();
    _fake->setRules({NO_THUMBNAILS, CONVERSION_HANGS});
    _services.clear();
    _asked.clear();
    _dir = std::make_unique<QTemporaryDir>();
    _ui = std::make_unique<ConverterUI>(_services.window());
    _ui->main_page()->set_output_dir(outFolder());
}

void TestWindowLifecycle::cleanup()
{
    // Jobs and the archive are stopped, then both waits allow up to 20 s, so the window and its
    // folder are destroyed only when nothing writes any more.
    if (_ui->run_state()._active_jobs > 0) {
        _ui->findChild<BatchRunner *>()->cancel_all();
    }
    _ui->zip_collector()->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!_ui->zip_collector()->running(), 20000);
    _ui.reset();
    _dir.reset();
}

QString TestWindowLifecycle::makeInput(const QString &name)
{
    const QString path = _dir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("not really media");
    return path;
}

// The file is resized to 512 << 20 = 536,870,912 bytes, sparse on disk, so packing it takes long
// enough that the archive is still running when close is asked.
void TestWindowLifecycle::startLongArchive()
{
    const QString folder = _dir->filePath(QStringLiteral("zipped"));
    QVERIFY(QDir().mkpath(folder));
    const QString large = QDir(folder).filePath(QStringLiteral("big.mp4"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(512) << 20));
    file.close();
    QVERIFY(_ui->zip_collector()->start(folder, {large}));
}

void TestWindowLifecycle::closeQuestionFitsWhatRuns_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<CloseQuestion>("question");
    // The question depends only on whether jobs is above zero and whether an archive runs: 3 jobs
    // and no archive gives Jobs, 1 job with an archive gives JobsAndArchive.
    QTest::newRow("idle") << 0 << false << CloseQuestion::None;
    QTest::newRow("jobs") << 3 << false << CloseQuestion::Jobs;
    QTest::newRow("archive") << 0 << true << CloseQuestion::Archive;
    QTest::newRow("both") << 1 << true << CloseQuestion::JobsAndArchive;
}

void TestWindowLifecycle::closeQuestionFitsWhatRuns()
{
    QFETCH(int, jobs);
    QFETCH(bool, archive);
    QFETCH(CloseQuestion, question);
    QCOMPARE(close_question(jobs, archive), question);
}

void TestWindowLifecycle::closingDoesWhatTheAnswerSays_data()
{
    QTest::addColumn<bool>("job");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<CloseChoice>("answer");

    // No question is asked when nothing runs, so this row's answer is never used.
    QTest::newRow("nothing runs: closes at once") << false << false << CloseChoice::KeepWindow;
    QTest::newRow("job, keep the window") << true << false << CloseChoice::KeepWindow;
    QTest::newRow("job, finish in the background") << true << false << CloseChoice::FinishInBackground;
    QTest::newRow("job, stop") << true << false << CloseChoice::StopAndClose;
    QTest::newRow("archive, keep the window") << false << true << CloseChoice::KeepWindow;
    QTest::newRow("archive, stop") << false << true << CloseChoice::StopAndClose;
    QTest::newRow("archive, finish in the background") << false << true << CloseChoice::FinishInBackground;
    QTest::newRow("both, stop") << true << true << CloseChoice::StopAndClose;
}

void TestWindowLifecycle::closingDoesWhatTheAnswerSays()
{
    QFETCH(bool, job);
    QFETCH(bool, archive);
    QFETCH(CloseChoice, answer);
    // The asker records the question and replies at once, inside close(), with the row's answer.
    _ui->set_close_asker([this, answer](CloseQuestion question, const std::function<void(CloseChoice)> &reply) {
        _asked << question;
        reply(answer);
    });
    _ui->show();
    FileRow *row = nullptr;
    if (job) {
        _ui->add_files({makeInput(QStringLiteral("clip.mkv"))});
        row = _ui->file_list()->rows().constFirst();
        _ui->_run_all(false);
        // Waiting for one file in the output folder, hidden ones included, ensures the job has
        // started writing before the window is closed.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(outFolder()).entryList(QDir::Files | QDir::Hidden).size() == 1, 20000);
    }
    if (archive) {
        startLongArchive();
    }

    const bool asked = job || archive;
    // close() returns false whenever a question was asked, even when the answer closes the window;
    // the window hides afterwards, hence the polling on visibility below.
    QCOMPARE(_ui->close(), !asked);
    // Exactly one question, equal to close_question(1 or 0, archive); for example a job with an
    // archive gives JobsAndArchive.
    QCOMPARE(_asked, asked ? QList<CloseQuestion> {close_question(job ? 1 : 0, archive)} : QList<CloseQuestion> {});
    if (!asked) {
        return;
    }
    const bool closed = answer != CloseChoice::KeepWindow;
    if (closed) {
        QTRY_VERIFY(!_ui->isVisible());
    } else {
        // The 100 ms pause gives a delayed hide time to show before visibility is checked.
        QTest::qWait(100);
        QVERIFY(_ui->isVisible());
    }
    // Both KeepWindow and FinishInBackground leave the job and the archive running; only
    // StopAndClose stops them.
    const bool goes_on = answer != CloseChoice::StopAndClose;
    if (job && goes_on) {
        QTest::qWait(200);
        QCOMPARE(_ui->run_state()._active_jobs, 1);
        QCOMPARE(row->state().status, RowStatus::Running);
    } else if (job) {
        // Cancelled as Cancel All does: the job ends and its partial output is gone.
        QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 10000);
        QCOMPARE(row->state().status, RowStatus::Cancelled);
        QTRY_COMPARE_WITH_TIMEOUT(QDir(outFolder()).entryList(QDir::Files | QDir::Hidden), QStringList {}, 10000);
    }
    if (archive) {
        QTRY_COMPARE_WITH_TIMEOUT(_ui->zip_collector()->running(), goes_on, 10000);
        if (!goes_on) {
            const QString folder = _dir->filePath(QStringLiteral("zipped"));
            // Only the source is left in the archive's folder: no archive, no partial file, and
            // big.mp4 itself not removed.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("big.mp4")});
        }
    }
    // A window that closed takes no new run.
    if (closed && job) {
        // The late row must stay Waiting: after closing, _run_single starts nothing.
        _ui->add_files({makeInput(QStringLiteral("late.mkv"))});
        _ui->_run_single(_ui->file_list()->rows().constLast());
        QCOMPARE(_ui->file_list()->rows().constLast()->state().status, RowStatus::Waiting);
    }
}

void TestWindowLifecycle::closeDialogIsReachableByKeyboardAndEscapeKeeps()
{
    _ui->show();
    _ui->add_files({makeInput(QStringLiteral("clip.mkv"))});
    _ui->_run_all(false);
    QCOMPARE(_ui->run_state()._active_jobs, 1);

    QVERIFY(!_ui->close());
    // The second close() shows no second dialog, checked by the count of exactly one.
    QVERIFY(!_ui->close());  // asking again shows the same question
    QCOMPARE(_ui->findChildren<CloseQuestionDialog *>().size(), 1);
    CloseQuestionDialog *dialog = _ui->findChildren<CloseQuestionDialog *>().constFirst();
    QCOMPARE(dialog->question(), CloseQuestion::Jobs);
    QCOMPARE(dialog->text(), _ui->_t(QStringLiteral("close_jobs_question")));
    // The two lists pair by index, so each button is checked against its own accessible name, tab
    // focus and visibility.
    const QList<fluent::PushButton *> buttons = {dialog->finish_button(), dialog->stop_button(), dialog->keep_button()};
    const QStringList names = {QStringLiteral("Finish in Background"), QStringLiteral("Stop and Close"),
                               QStringLiteral("Keep Window Open")};
    for (int index = 0; index < buttons.size(); ++index) {
        QCOMPARE(buttons[index]->accessibleName(), names[index]);
        QVERIFY(buttons[index]->focusPolicy() & Qt::TabFocus);
        QVERIFY(buttons[index]->isVisibleTo(dialog));
    }

    // Escape dismisses the dialog like KeepWindow: the window stays and the job keeps running.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(_ui->findChildren<CloseQuestionDialog *>().isEmpty());
    QVERIFY(_ui->isVisible());
    QCOMPARE(_ui->run_state()._active_jobs, 1);

    // Stopping from the keyboard: the window goes, the job is cancelled without waiting here.
    QVERIFY(!_ui->close());
    QTRY_COMPARE(_ui->findChildren<CloseQuestionDialog *>().size(), 1);
    dialog = _ui->findChildren<CloseQuestionDialog *>().constFirst();
    dialog->stop_button()->setFocus();
    // Space on the focused button presses it, so Stop and Close is reached without the mouse.
    QTest::keyClick(dialog->stop_button(), Qt::Key_Space);
    QTRY_VERIFY(!_ui->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(_ui->run_state()._active_jobs, 0, 10000);
    QCOMPARE(_ui->file_list()->rows().constFirst()->state().status, RowStatus::Cancelled);
}

void TestWindowLifecycle::listIsKeptAndOfferedAfterACrashOnly()
{
    // A separate temporary folder acts as the session folder, apart from the inputs in _dir.
    QTemporaryDir data;
    const QString kept = makeInput(QStringLiteral("a.mp4"));
    const QString picture = makeInput(QStringLiteral("b.png"));
    const QString gone = makeInput(QStringLiteral("gone.wav"));
    const QString restore = _ui->_t(QStringLiteral("restore"));
    const QString list_file = QDir(data.path()).filePath(QStringLiteral("last-list.json"));
    // Parses the list file as it is on disk, or yields nullopt when it cannot be opened.
    const auto written = [&list_file] {
        QFile file(list_file);
        return file.open(QIODevice::ReadOnly) ? saved_list_from_json(file.readAll()) : std::nullopt;
    };
    SavedList expected;
    {
        ListSession session(data.path());
        ConverterUI first(_services.window());
        first.keep_list_in(session);
        QVERIFY(barsWithButton(&first, restore).isEmpty());  // a first start offers nothing
        first.add_files({kept, picture, gone});
        first.file_list()->flush_pending();
        // Changed by hand: the row's target, the mode, the output folder.
        first.file_list()->rows().constFirst()->item().fmt.set(QStringLiteral("MKV"));
        first.main_page()->pivot()->setCurrentItem(mode_text(Mode::Compress));
        first.main_page()->set_output_dir(QStringLiteral("converted"));
        QTest::keyRelease(&first, Qt::Key_Shift);
        expected = first.saved_list();
        QCOMPARE(expected.rows.size(), 3);
        QCOMPARE(expected.mode, Mode::Compress);
        // The file holds each row's options by name, in name order.
        QTRY_COMPARE(written(), saved_list_from_json(saved_list_to_json(expected)));
        // Neither closed nor ended: the program was killed.
    }
    // Removing the third input before the next start makes the offer leave it out and say so.
    QVERIFY(QFile::remove(gone));

    ListSession session(data.path());
    ConverterUI second(_services.window());
    second.keep_list_in(session);
    QVERIFY(second.listed_paths().isEmpty());  // nothing comes back unasked
    const QList<fluent::InfoBar *> offers = barsWithButton(&second, restore);
    QCOMPARE(offers.size(), 1);
    QVERIFY2(offers.first()->content().endsWith(QStringLiteral("Left out 1 missing file.")),
             qPrintable(offers.first()->content()));
    // The offer must have this duration value.
    QCOMPARE(offers.first()->durationMs(), -1);
    buttonOf(offers.first(), restore)->click();

    // The restored paths keep their saved order, without the file that no longer exists.
    QCOMPARE(second.listed_paths(), (QStringList {kept, picture}));
    QCOMPARE(second.mode(), Mode::Compress);
    QCOMPARE(second.main_page()->output_dir(), QStringLiteral("converted"));
    // The missing file was the third and last row, so removing the last row matches the restored
    // list.
    expected.rows.removeLast();
    QCOMPARE(second.saved_list(), expected);
    QTRY_VERIFY(barsWithButton(&second, restore).isEmpty());

    // A normal close leaves nothing to offer.
    QVERIFY(second.close());
    // A normal close empties the session folder, so the third start below finds nothing to offer.
    QVERIFY(QDir(data.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ListSession next(data.path());
    ConverterUI third(_services.window());
    third.keep_list_in(next);
    QVERIFY(barsWithButton(&third, restore).isEmpty());
    QVERIFY(third.listed_paths().isEmpty());
}

VELMORA_TEST_MAIN(TestWindowLifecycle)
#include "tst_windowlifecycle.moc"
