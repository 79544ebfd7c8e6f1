// The file row: its status setters, the mode controls, cancel before remove, the language
// change, its width and keyboard use, the drag threshold and the picture deliveries that may
// outlive it.
#include "engine/jobs/jobplan.h"
#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mediakinds.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "fluent/pushbutton.h"
#include "fluent/theme.h"
#include "rows/filerow.h"
#include "rows/previewmaker.h"
#include "rows/previewpopup.h"
#include "rows/revealtarget.h"
#include "support/rowenv.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <tuple>
#include <vector>

using namespace velmora;

namespace {

// Captures the language code by value, so the translator stays usable after the caller's string is
// gone.
Translator translator_for(const QString &lang)
{
    return [lang](const QString &key, const TextValues &values) { return translate(lang, key, values); };
}

// Returns nullptr when no child has the name; the tests rely on that to check that a control is
// absent.
template<typename T> T *child(const FileRow &row, const char *name)
{
    // Controls of an earlier mode are deleted later; only the live ones count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return row.findChild<T *>(QLatin1String(name));
}

// A missing button fails the test through QVERIFY, which returns from this helper before any
// click.
void click(const FileRow &row, const char *button)
{
    QAbstractButton *target = child<QAbstractButton>(row, button);
    QVERIFY(target != nullptr);
    target->click();
}

// A press with no release, sent straight to the widget at a point in its own coordinates.
void press(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A move with the left button held, as in the middle of a drag.
void move_to(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Runs one step of a status script: converting, progress:<percent>:<remaining>, done,
// compressed:<bytes before>:<bytes after>, kept:<bytes> (a compression that kept the original),
// fail:<message>, cancelled:<message> (a cancelled job's result), unsupported, reset, cancel
// (the delete button while a job runs).
void run_step(FileRow &row, const QString &step)
{
    // The step name is the text before the first colon. In "progress:40:01:23", field 1 gives 40
    // and the section from field 2 to the end gives "01:23"; in "progress:55:" that section is
    // empty.
    const QString name = step.section(QLatin1Char(':'), 0, 0);
    // Reads one numeric field as a byte count: "compressed:2516582:624640" gives 2516582 before
    // and 624640 after.
    const auto bytes = [&step](int field) { return step.section(QLatin1Char(':'), field, field).toLongLong(); };
    if (name == QLatin1String("converting")) {
        row.set_converting();
    } else if (name == QLatin1String("progress")) {
        row.set_progress(step.section(QLatin1Char(':'), 1, 1).toInt(), step.section(QLatin1Char(':'), 2));
    } else if (name == QLatin1String("done")) {
        row.set_done(true);
    } else if (name == QLatin1String("compressed")) {
        // The sizes differ and the kept flag is false: the compressed file replaced the original.
        row.set_done(true, QStringLiteral("/out/clip_compressed.mp4"), SizeChange {bytes(1), bytes(2), false});
    } else if (name == QLatin1String("kept")) {
        // The same size before and after, with the kept flag set.
        row.set_done(true, QStringLiteral("/out/clip_compressed.mp4"), SizeChange {bytes(1), bytes(1), true});
    } else if (name == QLatin1String("fail")) {
        // The message is everything after the first colon, so a message that holds colons, such as
        // "FFmpeg Error: boom", stays whole.
        row.set_done(false, step.section(QLatin1Char(':'), 1));
    } else if (name == QLatin1String("cancelled")) {
        row.set_cancelled(step.section(QLatin1Char(':'), 1));
    } else if (name == QLatin1String("unsupported")) {
        row.set_unsupported();
    } else if (name == QLatin1String("reset")) {
        row.reset_status();
    } else if (name == QLatin1String("cancel")) {
        // While a job runs, a press on the remove button asks for a cancel rather than a removal.
        click(row, "rm_btn");
    } else {
        // A mistyped step fails the test rather than being skipped.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The row's width when the window is at its narrowest less the list's margins (8 each side). The
// window measures its minimum over its bars in every language (979 on the fonts the tests run
// with, at least); the rows must fit that.
constexpr int ROW_WIDTH_AT_NARROWEST_WINDOW = 963;

// Long enough that no row can show it whole, so the name label has to cut it.
const QString LONG_NAME = QStringLiteral("/nowhere/a holiday film with a name far longer than any row is wide, "
                                         "from the summer by the sea, part two.mp4");

QString accessible_name(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // An empty name when the widget has no accessible interface.
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// What a screen reader is told when it asks for the row's description.
QString description(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // The marker text keeps a missing interface from ever matching an empty status.
    return iface != nullptr ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// The row's controls that Tab reaches, in the order it reaches them from the window's first.
QStringList focus_chain(const QWidget &window, const FileRow &row)
{
    // Starts after the window itself and follows the focus chain until it comes back to the
    // window, at most 500 steps. It keeps only the row's enabled descendants that take Tab focus
    // and are visible relative to the row.
    QStringList names;
    QWidget *widget = window.nextInFocusChain();
    for (int guard = 0; widget != &window && guard < 500; ++guard, widget = widget->nextInFocusChain()) {
        if (row.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&row)
            && widget->isEnabled()) {
            names << widget->objectName();
        }
    }
    return names;
}

}  // namespace

class TestFileRow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void statusSetters_data();
    void statusSetters();
    void finishedColoursFollowTheme_data();
    void finishedColoursFollowTheme();
    void deleteWhileRunningCancelsThenRemoves();
    void errorLogOnPress_data();
    void errorLogOnPress();
    void cancelledIsNoFailure_data();
    void cancelledIsNoFailure();
    void failureTooltipIsOneLine();
    void finishedCompressionShowsTheSizes_data();
    void finishedCompressionShowsTheSizes();
    void failureTooltipTakesTheWindowsLook();

    void modeControls_data();
    void modeControls();
    void qualitySlider();
    void splitLists();
    void targetList_data();
    void targetList();
    void unsupportedRowRebuiltWithFreshControls();
    void upDownButtonsAskTheList();
    void splitRefusesFilesItCannotTake_data();
    void splitRefusesFilesItCannotTake();
    void rowBuiltWhenShownAnswersAlike_data();
    void rowBuiltWhenShownAnswersAlike();
    void hiddenRowWaitsUntilShown();

    void retranslateFinishedStatus_data();
    void retranslateFinishedStatus();
    void retranslateWhileRunning();

    void dragThreshold_data();
    void dragThreshold();

    void fitsTheNarrowestWindow_data();
    void fitsTheNarrowestWindow();
    void focusFollowsTheScreen_data();
    void focusFollowsTheScreen();
    void thumbnailByKeyboard();

    void accessibleNames();
    void namesFollowModeAndLanguageOffScreen();
    void revealTarget_data();
    void revealTarget();
    void openButtonAsksTheRowsFileManager_data();
    void openButtonAsksTheRowsFileManager();
    void openButtonSaysWhereTheFilesAreWithoutAFileManager();
    void enlargedViewSize_data();
    void enlargedViewSize();
    void thumbnailDelivery();
    void removedRowNeverTouchedByLateThumbnail();

private:
    // With no format given, the item's target is the first one offered for the file's extension.
    std::unique_ptr<FileRow> make_row(const QString &path, Mode mode = Mode::Convert, const QString &fmt = QString(),
                                      const QString &lang = QStringLiteral("en"), QWidget *parent = nullptr);

    // Every row of the test is built on these.
    testing::RecordedRowServices _services;
};

std::unique_ptr<FileRow> TestFileRow::make_row(const QString &path, Mode mode, const QString &fmt, const QString &lang,
                                               QWidget *parent)
{
    auto item = std::make_unique<FileItem>();
    item->path = path;
    item->fmt.set(fmt.isEmpty() ? targets_for(extension_of(path)).first() : fmt);
    return std::make_unique<FileRow>(std::move(item), _services.services(), translator_for(lang), mode, parent);
}

void TestFileRow::initTestCase()
{
    // Keeps the settings these tests may touch away from the user's own.
    testing::isolateSettings();
}

void TestFileRow::cleanup()
{
    // Brings back the light theme after the tests that switch to dark, and deletes the controls
    // that mode switches left for later, so neither carries over into the next test.
    fluent::setTheme(fluent::ThemeMode::Light);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFileRow::statusSetters_data()
{
    // Each data row runs its steps on a fresh row and then checks what the row shows: status text,
    // action button, progress bar, open button, remaining time, and whether a job is still
    // pending.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("status");  // empty: hidden
    QTest::addColumn<bool>("action_enabled");
    QTest::addColumn<QString>("action_text");
    QTest::addColumn<bool>("progress_visible");
    QTest::addColumn<int>("progress_value");
    QTest::addColumn<bool>("open_visible");
    QTest::addColumn<QString>("etr");  // empty: hidden
    QTest::addColumn<bool>("converting");

    const Mode convert = Mode::Convert;
    QTest::newRow("ready") << convert << QStringList {} << "" << true << "Convert" << false << 0 << false << ""
                           << false;
    QTest::newRow("converting") << convert << QStringList {"converting"} << "Converting..." << false << "..." << true
                                << 0 << false << "" << true;
    // Progress 40 with "01:23" left shows the bar at 40 and the label "Remaining: 01:23"; a later
    // step with no time hides the label again.
    QTest::newRow("progress with time") << convert << QStringList {"converting", "progress:40:01:23"} << "Converting..."
                                        << false << "..." << true << 40 << false << "Remaining: 01:23" << true;
    QTest::newRow("progress without time hides it")
        << convert << QStringList {"converting", "progress:40:01:23", "progress:55:"} << "Converting..." << false
        << "..." << true << 55 << false << "" << true;
    // Done hides the bar but keeps its last value, 70, and shows the open button.
    QTest::newRow("done") << convert << QStringList {"converting", "progress:70:00:05", "done"} << "Done" << true
                          << "Convert" << false << 70 << true << "" << false;
    QTest::newRow("failed") << convert << QStringList {"converting", "fail:boom"} << "Failed" << true << "Convert"
                            << false << 0 << false << "" << false;
    QTest::newRow("unsupported") << Mode::Compress << QStringList {"unsupported"} << "Failed" << false << "Compress"
                                 << false << 0 << false << "" << false;
    QTest::newRow("reset after done") << convert << QStringList {"converting", "done", "reset"} << "" << true
                                      << "Convert" << false << 0 << false << "" << false;
    // A reset during a run changes nothing: the row keeps saying it is converting.
    QTest::newRow("reset ignored while running") << convert << QStringList {"converting", "reset"} << "Converting..."
                                                 << false << "..." << true << 0 << false << "" << true;
    QTest::newRow("reset re-enables unsupported") << Mode::Compress << QStringList {"unsupported", "reset"} << ""
                                                  << true << "Compress" << false << 0 << false << "" << false;
    // The cancel shows "Cancelled" and frees the action at once, while the job is still pending
    // until its own result arrives.
    QTest::newRow("cancelled split") << Mode::Split << QStringList {"converting", "cancel"} << "Cancelled" << true
                                     << "Split" << false << 0 << false << "" << true;
    // The job's later failure replaces "Cancelled" and ends the pending state.
    QTest::newRow("split after the job") << Mode::Split << QStringList {"converting", "cancel", "fail:stopped"}
                                         << "Failed" << true << "Split" << false << 0 << false << "" << false;
    QTest::newRow("cancelled job's result")
        << convert << QStringList {"converting", "cancel", "cancelled:Cancelled by user."} << "Cancelled" << true
        << "Convert" << false << 0 << false << "" << false;
    QTest::newRow("cancelled with the run")
        << Mode::Compress << QStringList {"converting", "progress:40:00:10", "cancelled:Cancelled"} << "Cancelled"
        << true << "Compress" << false << 40 << false << "" << false;
}

void TestFileRow::statusSetters()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, steps);
    // A picture path, so every mode has a format to offer.
    auto row = make_row(QStringLiteral("/nowhere/photo.png"), mode);
    for (const QString &step : steps) {
        run_step(*row, step);
    }

    QTEST(row->status_text(), "status");
    QTEST(row->action_enabled(), "action_enabled");
    QTEST(row->action_text(), "action_text");
    QTEST(row->progress_visible(), "progress_visible");
    QTEST(row->progress_value(), "progress_value");
    // The open button is shown only after a success.
    QTEST(!child<QWidget>(*row, "open_btn")->isHidden(), "open_visible");
    auto *etr_lbl = child<QLabel>(*row, "etr_lbl");
    QFETCH(QString, etr);
    if (etr.isEmpty()) {
        // An empty expectation allows the label to be either hidden or blank.
        QVERIFY(etr_lbl->isHidden() || etr_lbl->text().isEmpty());
    } else {
        QVERIFY(!etr_lbl->isHidden());
        QCOMPARE(etr_lbl->text(), etr);
    }
    // job_pending comes from the row's state, apart from what its status label says.
    QTEST(row->state().job_pending(), "converting");
    // A screen reader's description of the row is its status text.
    QCOMPARE(description(row.get()), row->status_text());
}

void TestFileRow::finishedColoursFollowTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("colour");

    // Each theme has its own colour for success and for failure.
    QTest::newRow("light done") << false << true << "#28a745";
    QTest::newRow("dark done") << true << true << "#60b060";
    QTest::newRow("light failed") << false << false << "#dc3545";
    QTest::newRow("dark failed") << true << false << "#f06060";
}

void TestFileRow::finishedColoursFollowTheme()
{
    QFETCH(bool, dark);
    QFETCH(bool, success);
    QFETCH(QString, colour);
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    // The theme of the moment of the call counts, not the one the row was built in.
    fluent::setTheme(dark ? fluent::ThemeMode::Dark : fluent::ThemeMode::Light);
    // The output path is never opened here; the call only has to finish the row.
    row->set_done(success, QStringLiteral("x"));
    QCOMPARE(child<QLabel>(*row, "status_lbl")->styleSheet(),
             QStringLiteral("color: %1; font-weight: bold;").arg(colour));
}

void TestFileRow::deleteWhileRunningCancelsThenRemoves()
{
    // A first press of remove during a run cancels the job, while a second press, once the row is
    // cancelled, removes the row.
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    QSignalSpy removes(row.get(), &FileRow::remove_requested);
    QSignalSpy cancels(row.get(), &FileRow::cancel_requested);
    row->set_converting();
    row->set_progress(30, QStringLiteral("00:10"));

    click(*row, "rm_btn");
    QCOMPARE(cancels.count(), 1);
    // The signal carries the row itself, so the list can tell which job to stop.
    QCOMPARE(cancels.first().first().value<FileRow *>(), row.get());
    QCOMPARE(removes.count(), 0);
    QCOMPARE(row->state().status, RowStatus::Cancelled);
    QCOMPARE(row->status_text(), QStringLiteral("Cancelled"));
    // The style sheet set when the user cancels is not the one set when a cancelled job's result
    // arrives, as checked in cancelledIsNoFailure.
    QCOMPARE(child<QLabel>(*row, "status_lbl")->styleSheet(), QStringLiteral("color:#f39c12;"));
    QVERIFY(row->action_enabled());
    QCOMPARE(row->action_text(), QStringLiteral("Convert"));
    QVERIFY(!row->progress_visible());
    // The job has not answered yet.
    QVERIFY(row->state().job_pending());

    click(*row, "rm_btn");
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(removes.count(), 1);
    QCOMPARE(removes.first().first().value<FileRow *>(), row.get());
}

void TestFileRow::errorLogOnPress_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("tooltip");

    // A failure's message becomes the status tooltip, and a press on the status opens one message
    // box with the log. An empty message gives neither and also drops the tooltip of an earlier
    // failure.
    QTest::newRow("failure shows its message") << QStringList {"fail:FFmpeg Error: boom"} << 1 << "FFmpeg Error: boom";
    QTest::newRow("empty failure shows nothing") << QStringList {"fail:"} << 0 << "";
    QTest::newRow("empty failure drops an earlier tooltip") << QStringList {"fail:first", "fail:"} << 0 << "";
    QTest::newRow("done after a failure") << QStringList {"fail:first", "done"} << 0 << "";
    // From several lines of tool output, the tooltip keeps only the line that names the cause,
    // without the bracketed prefix before it.
    QTest::newRow("FFmpeg's output: the line that says why")
        << QStringList {"fail:FFmpeg error: ffmpeg version 5.1.6 Copyright (c) 2000-2024 the FFmpeg developers\n"
                        "  built with gcc 12 (Debian 12.2.0-14)\n"
                        "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55b07ff30840] moov atom not found\n"
                        "/v/clip.mp4: Invalid data found when processing input\n"}
        << 1 << "moov atom not found";
    // A cancelled result after a failure drops the failure's tooltip and log box.
    QTest::newRow("cancelled after a failure") << QStringList {"fail:first", "cancelled:Cancelled"} << 0 << "";
}

void TestFileRow::errorLogOnPress()
{
    QFETCH(QStringList, steps);
    // The message box is searched for as a child of this window, so the row needs the window as
    // its parent.
    QWidget window;
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    row->setParent(&window);
    for (const QString &step : steps) {
        run_step(*row, step);
    }
    auto *status = child<QLabel>(*row, "status_lbl");
    QTEST(status->toolTip(), "tooltip");

    // The press has to land inside the label; (2, 2) does for any label size.
    press(status, QPoint(2, 2));
    const QList<fluent::MessageBox *> boxes = window.findChildren<fluent::MessageBox *>();
    QTEST(int(boxes.size()), "boxes");
    for (fluent::MessageBox *box : boxes) {
        QCOMPARE(box->accessibleName(), QStringLiteral("Error Log"));
        // The box's accessible description is the whole log, not only the tooltip's line.
        QCOMPARE(box->accessibleDescription(), row->log_data());
        // The error log box offers only one button.
        QVERIFY(box->cancelButton()->isHidden());
        box->close();
    }
    row.reset();  // before the window, which would delete it as a child
}

void TestFileRow::cancelledIsNoFailure_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("colour");
    // Grey for each theme, neither the success nor the failure colour.
    QTest::newRow("light") << false << "#6c757d";
    QTest::newRow("dark") << true << "#a0a0a0";
}

// A cancelled row is drawn in a grey of the theme, neither a success's green nor a failure's
// red, and offers no error log.
void TestFileRow::cancelledIsNoFailure()
{
    QFETCH(bool, dark);
    QFETCH(QString, colour);
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    fluent::setTheme(dark ? fluent::ThemeMode::Dark : fluent::ThemeMode::Light);
    run_step(*row, QStringLiteral("converting"));
    run_step(*row, QStringLiteral("cancelled:Cancelled"));
    auto *status = child<QLabel>(*row, "status_lbl");
    QCOMPARE(status->styleSheet(), QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    QCOMPARE(status->toolTip(), QString());
    // The cursor stays an arrow, as there is no log to open.
    QCOMPARE(status->cursor().shape(), Qt::ArrowCursor);
}

void TestFileRow::finishedCompressionShowsTheSizes_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tooltip");

    // 2516582 bytes is 2.4 MB and 624640 bytes is 610 KB. 624640 / 2516582 is about 0.248, which
    // shows as −75 %. The Russian row expects the same text, so this line is not translated.
    const QString shrunk = QStringLiteral("2.4 MB → 610 KB (−75 %)");
    QTest::newRow("compressed") << "en" << QStringList {"converting", "compressed:2516582:624640"} << shrunk << shrunk;
    QTest::newRow("compressed, in Russian")
        << "ru" << QStringList {"converting", "compressed:2516582:624640"} << shrunk << shrunk;
    // A kept original says so as its status, while the tooltip still shows the equal sizes: 2048
    // bytes is 2.0 KB on both sides, and 0 %.
    QTest::newRow("kept the original") << "en" << QStringList {"converting", "kept:2048"}
                                       << "Already compact: kept the original"
                                       << "2.0 KB → 2.0 KB (0 %)";
    QTest::newRow("kept the original, in Turkish")
        << "tr" << QStringList {"converting", "kept:2048"} << QStringLiteral("Zaten sıkıştırılmış: orijinal korundu")
        << "2.0 KB → 2.0 KB (0 %)";
    // The sizes belong to the job that measured them.
    QTest::newRow("a later success without sizes")
        << "en" << QStringList {"converting", "kept:2048", "converting", "done"} << "Done"
        << "";
    // A later failure's tooltip is its message, not the sizes of the earlier run.
    QTest::newRow("a later failure") << "en" << QStringList {"converting", "compressed:10:5", "converting", "fail:boom"}
                                     << "Failed"
                                     << "boom";
}

// A finished compression shows what became of the size in place of "Done", in the language
// of the moment, with the sizes in the status's tooltip.
void TestFileRow::finishedCompressionShowsTheSizes()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, steps);
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"), Mode::Compress);
    for (const QString &step : steps) {
        run_step(*row, step);
    }
    // The language is changed only after the steps, so the finished status has to be written anew
    // in it.
    row->retranslate(translator_for(lang));

    QTEST(row->status_text(), "status");
    QTEST(row->status_tooltip(), "tooltip");
    QTEST(child<QLabel>(*row, "status_lbl")->text(), "status");
    QTEST(child<QLabel>(*row, "status_lbl")->toolTip(), "tooltip");
    QTEST(description(row.get()), "status");
}

void TestFileRow::failureTooltipIsOneLine()
{
    // A cause far wider than any window: the tooltip keeps both ends of it, on one line.
    const QString cause = QStringLiteral("/very/long/folder/name").repeated(40) + QStringLiteral(": Permission denied");
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    run_step(*row, QStringLiteral("converting"));
    row->set_done(false,
                  QStringLiteral("FFmpeg error: ffmpeg version 5.1.6\n  built with gcc 12\n") + cause
                      + QStringLiteral("\nConversion failed!\n"));
    const QString tooltip = child<QLabel>(*row, "status_lbl")->toolTip();
    // The label's tooltip and the row's status_tooltip give the same text.
    QCOMPARE(tooltip, row->status_tooltip());
    QVERIFY(!tooltip.contains(QLatin1Char('\n')));
    QVERIFY2(tooltip.startsWith(QStringLiteral("/very/long/folder/name")), qPrintable(tooltip));
    QVERIFY2(tooltip.endsWith(QStringLiteral(": Permission denied")), qPrintable(tooltip));
    // U+2026 is the ellipsis that stands where the middle of the cause was cut.
    QVERIFY(tooltip.contains(QChar(0x2026)));
    // The cut tooltip is at most 480 times the device pixel ratio wide in the tooltip font.
    QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(tooltip) <= 480 * row->devicePixelRatioF());
    // The log keeps every line, the cause first.
    QVERIFY(row->log_data().startsWith(cause + QStringLiteral("\n\nFFmpeg error: ffmpeg version 5.1.6\n")));
}

// Qt draws a tooltip in the style sheet of the widget that shows it: the failed status's red
// bold text would carry over to it.
void TestFileRow::failureTooltipTakesTheWindowsLook()
{
    QWidget window;
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    row->setParent(&window);
    window.show();
    run_step(*row, QStringLiteral("converting"));
    run_step(*row, QStringLiteral("fail:moov atom not found"));
    auto *status = child<QLabel>(*row, "status_lbl");
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint inside(2, 2);
    // A help event sent straight to the status label shows its tooltip with no wait for the mouse
    // to rest.
    QHelpEvent event(QEvent::ToolTip, inside, status->mapToGlobal(inside));
    QApplication::sendEvent(status, &event);

    QTRY_COMPARE(QToolTip::text(), QStringLiteral("moov atom not found"));
    QWidget *tip = nullptr;
    // QTipLabel is the class of Qt's tooltip window; the visible one is the tooltip just shown.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            tip = widget;
        }
    }
    QVERIFY(tip != nullptr);
    QVERIFY(!tip->font().bold());
    // The failure colour of the light theme, as set in finishedColoursFollowTheme, must not reach
    // the tooltip text.
    QVERIFY(tip->palette().color(QPalette::WindowText) != QColor(QStringLiteral("#dc3545")));
    QToolTip::hideText();
    row.reset();
}

void TestFileRow::modeControls_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("action_visible");
    QTest::addColumn<QString>("action_text");
    QTest::addColumn<bool>("options_visible");
    QTest::addColumn<bool>("move_visible");
    QTest::addColumn<QStringList>("controls");

    // Each mode has its own controls: a format list for convert, a slider and its value label for
    // compress, two lists for split, and none for join. Join alone hides the action and shows the
    // up and down buttons.
    QTest::newRow("convert") << Mode::Convert << true << "Convert" << true << false << QStringList {"fmt_combo"};
    QTest::newRow("compress") << Mode::Compress << true << "Compress" << false << false
                              << QStringList {"qual_slider", "qual_val_lbl"};
    QTest::newRow("split") << Mode::Split << true << "Split" << false << false
                           << QStringList {"split_v_combo", "split_a_combo"};
    QTest::newRow("join") << Mode::Join << false << "" << false << true << QStringList {};
}

void TestFileRow::modeControls()
{
    QFETCH(Mode, mode);
    QFETCH(QString, action_text);
    QFETCH(QStringList, controls);
    const QStringList all {"fmt_combo", "qual_slider", "qual_val_lbl", "split_v_combo", "split_a_combo"};

    // Built in the mode, and reached by switching from another mode.
    auto built = make_row(QStringLiteral("/nowhere/clip.mp4"), mode);
    // Starts in another mode, Join when testing compress and Compress otherwise, so the switch
    // always changes the mode.
    auto switched = make_row(QStringLiteral("/nowhere/clip.mp4"), mode == Mode::Compress ? Mode::Join : Mode::Compress);
    switched->set_mode(mode);
    for (FileRow *row : {built.get(), switched.get()}) {
        QTEST(row->action_visible(), "action_visible");
        if (row->action_visible()) {
            QCOMPARE(row->action_text(), action_text);
        }
        QTEST(!child<QWidget>(*row, "opts_btn")->isHidden(), "options_visible");
        QTEST(!child<QWidget>(*row, "up_btn")->isHidden(), "move_visible");
        QTEST(!child<QWidget>(*row, "down_btn")->isHidden(), "move_visible");
        for (const QString &name : all) {
            // A control of another mode must be gone, not just hidden.
            QCOMPARE(child<QWidget>(*row, qPrintable(name)) != nullptr, controls.contains(name));
        }
    }
}

void TestFileRow::qualitySlider()
{
    auto row = make_row(QStringLiteral("/nowhere/photo.jpg"), Mode::Compress);
    auto *slider = child<QSlider>(*row, "qual_slider");
    auto *label = child<QLabel>(*row, "qual_val_lbl");
    // The quality runs from 10 to 100 and starts at 80, and the label shows the value with a
    // percent sign.
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(row->quality(), 80);
    QCOMPARE(label->text(), QStringLiteral("80%"));
    slider->setValue(10);
    QCOMPARE(label->text(), QStringLiteral("10%"));
    slider->setValue(100);
    QCOMPARE(label->text(), QStringLiteral("100%"));

    // The same mode again keeps the value; another mode and back starts over at 80.
    row->set_quality(35);
    row->set_mode(Mode::Compress);
    QCOMPARE(row->quality(), 35);
    row->set_mode(Mode::Convert);
    QCOMPARE(row->quality(), 80);
    row->set_quality(20);  // no slider in convert mode: nothing to set
    row->set_mode(Mode::Compress);
    QCOMPARE(row->quality(), 80);
    QCOMPARE(child<QLabel>(*row, "qual_val_lbl")->text(), QStringLiteral("80%"));
}

void TestFileRow::splitLists()
{
    auto row = make_row(QStringLiteral("/nowhere/clip.mkv"), Mode::Split);
    // The lists show "GIF" and "WAV", but the formats come back in lower case.
    QCOMPARE(row->split_video_format(), QStringLiteral("mp4"));
    QCOMPARE(row->split_audio_format(), QStringLiteral("mp3"));
    child<QComboBox>(*row, "split_v_combo")->setCurrentText(QStringLiteral("GIF"));
    child<QComboBox>(*row, "split_a_combo")->setCurrentText(QStringLiteral("WAV"));
    QCOMPARE(row->split_video_format(), QStringLiteral("gif"));
    QCOMPARE(row->split_audio_format(), QStringLiteral("wav"));

    // A language change rebuilds the lists at their first entries.
    row->retranslate(translator_for(QStringLiteral("fr")));
    QCOMPARE(row->split_video_format(), QStringLiteral("mp4"));
    QCOMPARE(row->split_audio_format(), QStringLiteral("mp3"));
}

void TestFileRow::targetList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QString>("shown");

    // The convert list is built from the item's target when the row switches from compress. A
    // target the list holds stays, while one the list lacks falls back to the default for the
    // file's kind and is written back into the item.
    QTest::newRow("item's own choice") << "/nowhere/photo.png"
                                       << "JPG"
                                       << "JPG";
    QTest::newRow("default target") << "/nowhere/photo.png"
                                    << "ICO"
                                    << "ICO";
    // Settings copied from a video row onto a picture: the list and the item agree.
    QTest::newRow("video format on a picture") << "/nowhere/photo.png"
                                               << "MP3"
                                               << "ICO";
    QTest::newRow("own extension on a picture") << "/nowhere/photo.png"
                                                << "PNG"
                                                << "ICO";
    // Audio falls back to its default, an audio target: a video one needs a cover picture.
    QTest::newRow("gif on audio") << "/nowhere/song.mp3"
                                  << "GIF"
                                  << "WAV";
}

void TestFileRow::targetList()
{
    QFETCH(QString, path);
    QFETCH(QString, fmt);
    QFETCH(QString, shown);
    // Made in compress and then switched, so the convert list is built by a mode switch rather
    // than by the constructor.
    auto row = make_row(path, Mode::Compress, fmt);
    row->set_mode(Mode::Convert);
    auto *combo = child<QComboBox>(*row, "fmt_combo");
    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(row->item().fmt.get(), shown);

    // Every later choice lands in the item.
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(row->item().fmt.get(), combo->currentText());
    // And survives a rebuild.
    row->setup_mode_ui();
    QCOMPARE(child<QComboBox>(*row, "fmt_combo")->currentText(), row->item().fmt.get());
}

void TestFileRow::unsupportedRowRebuiltWithFreshControls()
{
    // A .txt file is of no kind. set_unsupported disables the format list, the options and the
    // action, and shows "Failed".
    auto row = make_row(QStringLiteral("/nowhere/notes.txt"));
    row->set_unsupported();
    QVERIFY(!child<QComboBox>(*row, "fmt_combo")->isEnabled());
    QVERIFY(!child<QWidget>(*row, "opts_btn")->isEnabled());
    QVERIFY(!row->action_enabled());
    QCOMPARE(row->status_text(), QStringLiteral("Failed"));
    QCOMPARE(child<QLabel>(*row, "status_lbl")->styleSheet(), QStringLiteral("color:#e74c3c;"));

    // A rebuild gives a new, enabled format list, while the options button stays disabled.
    row->setup_mode_ui();
    QVERIFY(child<QComboBox>(*row, "fmt_combo")->isEnabled());
    QVERIFY(!child<QWidget>(*row, "opts_btn")->isEnabled());
    // A file of no kind gets the fallback targets.
    QCOMPARE(child<QComboBox>(*row, "fmt_combo")->count(), 8);
}

void TestFileRow::upDownButtonsAskTheList()
{
    // In join mode, up asks to move the row by -1 and down by +1; each signal carries the row.
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"), Mode::Join);
    QSignalSpy moves(row.get(), &FileRow::move_requested);
    click(*row, "up_btn");
    click(*row, "down_btn");
    QCOMPARE(moves.count(), 2);
    QCOMPARE(moves.at(0).at(0).value<FileRow *>(), row.get());
    QCOMPARE(moves.at(0).at(1).toInt(), -1);
    QCOMPARE(moves.at(1).at(1).toInt(), 1);
}

void TestFileRow::retranslateFinishedStatus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("state");

    // Each language is tested from itself to Russian, or from Russian to Turkish, in three
    // finished states: three data rows per language.
    for (const Language &language : LANGUAGES()) {
        const QString from = QLatin1String(language.code);
        const QString to = from == QLatin1String("ru") ? QStringLiteral("tr") : QStringLiteral("ru");
        for (const char *state : {"done", "failed", "cancelled"}) {
            QTest::addRow("%s %s", state, language.code) << from << to << QString::fromLatin1(state);
        }
    }
}

void TestFileRow::retranslateFinishedStatus()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, state);
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"), Mode::Convert, QString(), from);
    run_step(*row, QStringLiteral("converting"));
    // The cancelled state is reached through the remove button during a run, not through
    // set_cancelled.
    run_step(*row,
             state == QLatin1String("done")         ? QStringLiteral("done")
                 : state == QLatin1String("failed") ? QStringLiteral("fail:x")
                                                    : QStringLiteral("cancel"));
    // The states' names double as translation keys.
    QCOMPARE(row->status_text(), translate(from, state));

    row->retranslate(translator_for(to));
    QCOMPARE(row->status_text(), translate(to, state));
    QCOMPARE(description(row.get()), translate(to, state));
    QCOMPARE(row->action_text(), translate(to, QStringLiteral("convert")));
    // Once the run is finished, the remove button is named for removing again, in the new
    // language.
    QCOMPARE(child<QWidget>(*row, "rm_btn")->accessibleName(), translate(to, QStringLiteral("remove_file")));
}

void TestFileRow::retranslateWhileRunning()
{
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"), Mode::Compress);
    run_step(*row, QStringLiteral("converting"));
    // The running status keeps its English text, while the disabled action takes the French mode
    // name in place of "..." and the quality stays at 80.
    row->retranslate(translator_for(QStringLiteral("fr")));
    // The running text stays in the language it was written in; the disabled button gets the
    // mode text in place of "...".
    QCOMPARE(row->status_text(), QStringLiteral("Converting..."));
    QCOMPARE(row->action_text(), translate(QStringLiteral("fr"), QStringLiteral("compress")));
    QVERIFY(!row->action_enabled());
    QCOMPARE(row->quality(), 80);
}

void TestFileRow::splitRefusesFilesItCannotTake_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");

    // Split takes only video: a picture or an audio file is refused.
    QTest::newRow("picture") << "/nowhere/photo.png" << true;
    QTest::newRow("audio") << "/nowhere/song.mp3" << true;
    QTest::newRow("video") << "/nowhere/clip.mkv" << false;
}

// A file split cannot take is marked as a join marks it, before any run, and stays out of runs
// while the list is in split mode.
void TestFileRow::splitRefusesFilesItCannotTake()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    auto made_in_split = make_row(path, Mode::Split);
    auto switched = make_row(path, Mode::Convert);
    QSignalSpy requests(switched.get(), &FileRow::convert_requested);
    // As the list switches its rows.
    const auto switch_to = [&switched](Mode mode) {
        switched->set_mode(mode);
        switched->reset_status();
    };
    switch_to(Mode::Split);
    for (FileRow *row : {made_in_split.get(), switched.get()}) {
        QCOMPARE(row->action_enabled(), !refused);
        QCOMPARE(row->action_visible(), !refused);
        QCOMPARE(row->status_text(), refused ? QStringLiteral("Failed") : QString());
        // A refused row explains itself in its status tooltip.
        QCOMPARE(child<QLabel>(*row, "status_lbl")->toolTip(), refused ? not_a_video_text() : QString());
        QCOMPARE(child<QWidget>(*row, "split_v_combo")->isEnabled(), !refused);
    }
    // The action of a refused row asks for nothing.
    click(*switched, "conv_btn");
    QCOMPARE(requests.count(), refused ? 0 : 1);

    // Back in convert mode the refusal is cleared; in split it comes back.
    switch_to(Mode::Convert);
    QVERIFY(switched->action_enabled());
    QVERIFY(switched->action_visible());
    QCOMPARE(switched->status_text(), QString());
    switch_to(Mode::Split);
    QCOMPARE(switched->action_enabled(), !refused);
}

void TestFileRow::fitsTheNarrowestWindow_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Mode>("mode");

    // Six languages times four modes: 24 data rows.
    for (const char *lang : {"en", "tr", "fr", "es", "it", "ru"}) {
        for (const Mode mode : {Mode::Convert, Mode::Compress, Mode::Split, Mode::Join}) {
            QTest::addRow("%s %s", lang, qPrintable(mode_text(mode))) << QString::fromLatin1(lang) << mode;
        }
    }
}

// With a long name, in every language and mode, idle and running: the row fits the list of the
// narrowest window, its buttons show their whole text and the name gives way, cut, with the
// whole name in its tooltip. Made in another language first, so a language change resizes.
void TestFileRow::fitsTheNarrowestWindow()
{
    QFETCH(QString, lang);
    QFETCH(Mode, mode);
    // Made in Russian when testing English and in English otherwise, so the retranslate always
    // changes the language.
    auto row =
        make_row(LONG_NAME, mode, QString(), lang == QLatin1String("en") ? QStringLiteral("ru") : QStringLiteral("en"));
    row->retranslate(translator_for(lang));
    row->resize(ROW_WIDTH_AT_NARROWEST_WINDOW, row->height());
    row->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.get()));

    auto *action = child<QAbstractButton>(*row, "conv_btn");
    // The width of the idle action, which no later phase may change.
    const int idle_width = action->width();
    // Idle, running, then finished as only a compression finishes: with the size change, or
    // saying it kept the original (the longest finished status).
    const QStringList phases = mode == Mode::Compress
        ? QStringList {QString(), QStringLiteral("running"), QStringLiteral("compressed:2516582:624640"),
                       QStringLiteral("kept:2516582")}
        : QStringList {QString(), QStringLiteral("running")};
    for (const QString &phase : phases) {
        if (phase == QLatin1String("running")) {
            row->set_converting();
            row->set_progress(40, QStringLiteral("00:01:23"));
        } else if (!phase.isEmpty()) {
            row->set_converting();
            run_step(*row, phase);
        }
        // Activated first, so the sizes read below follow the text just set.
        row->layout()->activate();
        QVERIFY2(row->minimumSizeHint().width() <= ROW_WIDTH_AT_NARROWEST_WINDOW,
                 qPrintable(QString::number(row->minimumSizeHint().width())));
        // Every visible button is at least as wide as its size hint, so no button text is cut.
        for (QAbstractButton *button : row->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(row.get())) {
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
            }
        }
        // The action keeps its width while "..." stands in for its text.
        QCOMPARE(action->width(), idle_width);
        // The whole status is shown, not cut.
        auto *status = child<QLabel>(*row, "status_lbl");
        QVERIFY2(status->isHidden() || status->width() >= status->sizeHint().width(), qPrintable(status->text()));
    }
    // The name label shows the file name without its folder in full in its tooltip, and cut with a
    // trailing ellipsis as its text.
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("fileRowName"))->toolTip(), QFileInfo(LONG_NAME).fileName());
    QVERIFY(row->findChild<QLabel *>(QStringLiteral("fileRowName"))->text().endsWith(QChar(0x2026)));
}

void TestFileRow::focusFollowsTheScreen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("order");

    // Tab order per mode and kind of file. The compress row lists neither the options button nor
    // the value label, and an audio row has no preview tile.
    QTest::newRow("convert, video") << "/nowhere/clip.mp4" << Mode::Convert
                                    << QStringList {"preview_lbl", "fmt_combo", "opts_btn",
                                                    "conv_btn",    "open_btn",  "rm_btn"};
    // Audio has no picture to enlarge: its tile takes no focus.
    QTest::newRow("compress, audio") << "/nowhere/song.wav" << Mode::Compress
                                     << QStringList {"qual_slider", "conv_btn", "open_btn", "rm_btn"};
    QTest::newRow("split, video") << "/nowhere/clip.mkv" << Mode::Split
                                  << QStringList {"preview_lbl", "split_v_combo", "split_a_combo",
                                                  "conv_btn",    "open_btn",      "rm_btn"};
    QTest::newRow("join, picture") << "/nowhere/photo.png" << Mode::Join
                                   << QStringList {"preview_lbl", "up_btn", "down_btn", "open_btn", "rm_btn"};
}

// Tab goes through a row's controls from left to right, also after a mode switch has made its
// controls anew. The rows sit in a window between other controls, as in the list.
void TestFileRow::focusFollowsTheScreen()
{
    QFETCH(QString, path);
    QFETCH(Mode, mode);
    QFETCH(QStringList, order);
    QWidget window;
    // A button before and one after the rows, so the chain leaves and enters each row as it does
    // in the list.
    new QPushButton(QStringLiteral("before"), &window);
    auto built = make_row(path, mode, QString(), QStringLiteral("en"), &window);
    auto switched =
        make_row(path, mode == Mode::Convert ? Mode::Split : Mode::Convert, QString(), QStringLiteral("en"), &window);
    new QPushButton(QStringLiteral("after"), &window);
    switched->set_mode(mode);
    window.show();
    for (FileRow *row : {built.get(), switched.get()}) {
        // A success shows the open button, so it joins the chain.
        row->set_done(true, QStringLiteral("/nowhere/out"));  // shows the open button
        row->resize(ROW_WIDTH_AT_NARROWEST_WINDOW, row->height());
        QCOMPARE(focus_chain(window, *row), order);
        int left = -1;
        // Each control in Tab order has to start further right than the one before it.
        for (const QString &name : order) {
            QWidget *control = child<QWidget>(*row, qPrintable(name));
            const int x = control->mapTo(row, QPoint(0, 0)).x();
            QVERIFY2(x > left, qPrintable(name));
            left = x;
        }
    }
    built.reset();  // before the window, which would delete them as children
    switched.reset();
}

void TestFileRow::thumbnailByKeyboard()
{
    // A 120 by 80 red picture on disk for the row to show.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    // Skipped when the picture maker gives no picture for it.
    if (make_preview(path, QStringLiteral(".png"), QSize(60, 60)).isNull()) {
        QSKIP("the picture maker makes no pictures yet");
    }

    QWidget window;
    auto row = make_row(path);
    row->setParent(&window);
    window.resize(900, 100);
    window.show();
    // The window has to be active for keyboard focus and key presses to reach the tile.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *thumbnail = child<QLabel>(*row, "preview_lbl");
    // Waits until the row's picture has arrived in the tile.
    QTRY_VERIFY(!thumbnail->pixmap(Qt::ReturnByValue).isNull());
    // Focus is moved away first, so the resting grab has no focus ring.
    child<QWidget>(*row, "rm_btn")->setFocus(Qt::OtherFocusReason);
    const QImage resting = thumbnail->grab().toImage();
    thumbnail->setFocus(Qt::TabFocusReason);
    QVERIFY(thumbnail->hasFocus());
    // The focus ring shows over the picture.
    QVERIFY(thumbnail->grab().toImage() != resting);
    // Return on the focused tile opens an enlarged view, a PreviewPopup child of the window.
    QTest::keyClick(thumbnail, Qt::Key_Return);
    QTRY_COMPARE(window.findChildren<PreviewPopup *>().size(), 1);
    row.reset();  // before the window, which would delete it as a child
}

void TestFileRow::dragThreshold_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("press_elsewhere_first");
    QTest::addColumn<bool>("drag");

    // The distance is the sum of the x and y offsets: (6, 4) gives 10 and starts no drag, while
    // (6, -5) gives 11 and does.
    QTest::newRow("distance 10") << QPoint(6, 4) << false << false;
    QTest::newRow("distance 11") << QPoint(6, -5) << false << true;
    QTest::newRow("far, straight down") << QPoint(0, 40) << false << true;
    // A later press on the name replaces the start of the drag, so a move that is far from the
    // handle still starts none.
    QTest::newRow("handle, then a press on the name") << QPoint(40, 0) << true << false;
}

void TestFileRow::dragThreshold()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, press_elsewhere_first);
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    row->resize(900, row->height());
    row->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.get()));
    int lookups = 0;
    // Counts the calls; the position returned, 3, is not checked.
    row->set_position_lookup([&lookups](const FileRow *) {
        ++lookups;
        return 3;
    });

    // The drag starts from the centre of the handle.
    const QPoint start = child<QWidget>(*row, "drag_handle")->geometry().center();
    press(row.get(), start);
    if (press_elsewhere_first) {
        QLabel *name = row->findChild<QLabel *>(QStringLiteral("fileRowName"));
        press(name, QPoint(2, 2));
    }
    move_to(row.get(), start + offset);
    // The position is asked for exactly when a drag starts.
    QFETCH(bool, drag);
    QCOMPARE(lookups, drag ? 1 : 0);

    // Without a lookup a row is not in a list: no drag, and no harm.
    row->set_position_lookup({});
    press(row.get(), start);
    move_to(row.get(), start + QPoint(0, 40));
}

void TestFileRow::accessibleNames()
{
    // The row's accessible name is the file name without its folder.
    auto row = make_row(QStringLiteral("/some/folder/holiday photo.png"));
    QCOMPARE(row->accessibleName(), QStringLiteral("holiday photo.png"));
    const QList<QAbstractButton *> buttons = row->findChildren<QAbstractButton *>();
    // Every button has either an accessible name or visible text.
    QVERIFY(buttons.size() >= 6);
    for (QAbstractButton *button : buttons) {
        QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(), qPrintable(button->objectName()));
    }
    QCOMPARE(child<QWidget>(*row, "opts_btn")->accessibleName(), QStringLiteral("Options"));
    QCOMPARE(child<QWidget>(*row, "open_btn")->accessibleName(), QStringLiteral("Open Folder"));
    QCOMPARE(child<QComboBox>(*row, "fmt_combo")->accessibleName(), QStringLiteral("Target Format"));

    // The remove button says what a press does: remove the row, or cancel the job running for it.
    QAbstractButton *remove = child<QAbstractButton>(*row, "rm_btn");
    QCOMPARE(remove->accessibleName(), QStringLiteral("Remove"));
    QCOMPARE(remove->toolTip(), QStringLiteral("Remove"));
    // The remove button's name and tooltip say Cancel while a job runs, follow a language change,
    // and go back to remove once the job is done.
    row->set_converting();
    QCOMPARE(remove->accessibleName(), QStringLiteral("Cancel"));
    QCOMPARE(remove->toolTip(), QStringLiteral("Cancel"));
    row->retranslate(translator_for(QStringLiteral("tr")));
    QCOMPARE(remove->accessibleName(), QStringLiteral("İptal"));
    row->set_done(true, QStringLiteral("/nowhere/holiday photo.jpg"));
    QCOMPARE(remove->accessibleName(), QStringLiteral("Kaldır"));
}

// After a mode switch and a language change every row names its controls in the new language
// for what they do: the row on screen, one scrolled away, one never shown, and one whose
// widgets are made only afterwards.
void TestFileRow::namesFollowModeAndLanguageOffScreen()
{
    // Rows 0 to 2 are built at once; row 3 builds its widgets only when first shown. Row 0 is
    // shown, row 1 is shown and then hidden, and row 2 is never shown.
    const QString path = QStringLiteral("/some/folder/clip.mp4");
    std::vector<std::unique_ptr<FileRow>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(make_row(path));
    }
    rows.push_back(std::make_unique<FileRow>(
        [&path] {
            auto item = std::make_unique<FileItem>();
            item->path = path;
            return item;
        }(),
        _services.services(), translator_for(QStringLiteral("en")), Mode::Convert, nullptr, FileRow::Build::WhenShown));
    rows.at(0)->show();
    rows.at(1)->show();
    rows.at(1)->hide();

    const QString lang = QStringLiteral("tr");
    for (const auto &row : rows) {
        row->set_mode(Mode::Compress);
        row->reset_status();
        row->retranslate(translator_for(lang));
    }
    // Row 3 builds its widgets only now, after the mode and language have changed.
    rows.back()->show();

    // Some labels end with a colon that the accessible names leave out, so one trailing colon is
    // removed before comparing.
    const auto text = [&lang](const char *key) {
        QString shown = translate(lang, QLatin1String(key));
        if (shown.endsWith(QLatin1Char(':'))) {
            shown.chop(1);
        }
        return shown;
    };
    const QList<QPair<const char *, const char *>> expected = {
        {"drag_handle", "drag_to_reorder"}, {"preview_lbl", "show_preview"},
        {"qual_slider", "quality"},         {"opts_btn", "options"},
        {"conv_btn", "compress"},           {"up_btn", "move_up"},
        {"down_btn", "move_down"},          {"open_btn", "open_folder"},
        {"rm_btn", "remove_file"},
    };
    for (const auto &row : rows) {
        QCOMPARE(row->accessibleName(), QStringLiteral("clip.mp4"));
        for (const auto &[name, key] : expected) {
            QCOMPARE(accessible_name(child<QWidget>(*row, name)), text(key));
        }
    }
    // The quality slider says its value with its unit.
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(child<QWidget>(*rows.front(), "qual_slider"));
    // The slider's accessible value is its quality with the percent sign.
    QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("80%"));
}

void TestFileRow::revealTarget_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // A stored output is one path, or two joined by "||" for a split. Only the first, video, path
    // is chosen, and only if it exists; otherwise the result is empty, even when the second path
    // exists.
    QTest::newRow("nothing stored") << ""
                                    << "";
    QTest::newRow("existing output") << "{dir}/out.mp4"
                                     << "{dir}/out.mp4";
    QTest::newRow("split selects the video part") << "{dir}/out.mp4||{dir}/out.mp3"
                                                  << "{dir}/out.mp4";
    QTest::newRow("output gone") << "{dir}/gone.mp4"
                                 << "";
    QTest::newRow("split with the video gone") << "{dir}/gone.mp4||{dir}/out.mp3"
                                               << "";
}

void TestFileRow::revealTarget()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const char *name : {"out.mp4", "out.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The placeholder becomes the temporary folder, where out.mp4 and out.mp3 exist but gone.mp4
    // does not.
    stored.replace(QStringLiteral("{dir}"), dir.path());
    expected.replace(QStringLiteral("{dir}"), dir.path());
    QCOMPARE(reveal_target(stored), expected);
}

void TestFileRow::openButtonAsksTheRowsFileManager_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("calls");

    // The open button asks the file service to reveal the chosen output; with no output left,
    // nothing is asked.
    QTest::newRow("output there") << "{dir}/out.mp4" << QStringList {"reveal {dir}/out.mp4"};
    QTest::newRow("split: the video part") << "{dir}/out.mp4||{dir}/out.mp3" << QStringList {"reveal {dir}/out.mp4"};
    QTest::newRow("output gone: nothing asked") << "{dir}/gone.mp4" << QStringList {};
}

void TestFileRow::openButtonAsksTheRowsFileManager()
{
    QFETCH(QString, output);
    QFETCH(QStringList, calls);
    QTemporaryDir dir;
    for (const char *name : {"out.mp4", "out.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    output.replace(QStringLiteral("{dir}"), dir.path());
    calls.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    // The file service is shared across tests, so its earlier calls are cleared.
    _services.files.clear();

    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    row->set_done(true, output);
    click(*row, "open_btn");
    QCOMPARE(_services.files.calls, calls);
}

void TestFileRow::openButtonSaysWhereTheFilesAreWithoutAFileManager()
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.mp4"));
    QFile file(output);
    QVERIFY(file.open(QIODevice::WriteOnly));
    _services.files.clear();
    // The service reports that it could not show the file, so the row falls back to a message
    // about where the files are.
    _services.files.cannot_show = true;
    QWidget window;
    auto row = make_row(QStringLiteral("/nowhere/clip.mp4"));
    row->setParent(&window);
    row->set_done(true, output);

    click(*row, "open_btn");

    QCOMPARE(_services.files.calls, QStringList {QStringLiteral("reveal ") + output});
    QTRY_COMPARE(window.findChildren<fluent::InfoBar *>().size(), 1);
    const fluent::InfoBar *bar = window.findChildren<fluent::InfoBar *>().first();
    QCOMPARE(bar->title(), QStringLiteral("Could not open the folder"));
    // The folder is given with native separators.
    QCOMPARE(bar->content(), QStringLiteral("Your files are in ") + QDir::toNativeSeparators(dir.path()));
    QCOMPARE(bar->durationMs(), -1);  // stays until read
    _services.files.clear();
    row.reset();
}

void TestFileRow::enlargedViewSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");

    // Each picture is fitted to 600 pixels wide with its proportions kept: 100 by 50 becomes 600
    // by 300, 4000 by 1000 becomes 600 by 150, and 800 by 800 becomes 600 by 600.
    QTest::newRow("small picture is enlarged") << QSize(100, 50) << QSize(600, 300);
    QTest::newRow("wide picture") << QSize(4000, 1000) << QSize(600, 150);
    QTest::newRow("square drawing") << QSize(800, 800) << QSize(600, 600);
}

void TestFileRow::enlargedViewSize()
{
    QFETCH(QSize, picture);
    QImage image(picture, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QPixmap view = PreviewPopup::rounded_picture(image);
    QTEST(view.size(), "view");
    const QImage shown = view.toImage();
    // Rounded corners: the corner is clear, the middle is the picture.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

void TestFileRow::thumbnailDelivery()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));

    auto row = make_row(path);
    auto *thumbnail = child<QLabel>(*row, "preview_lbl");
    // The extension shows at once, before any picture is made.
    QCOMPARE(thumbnail->text(), QStringLiteral("PNG"));
    if (make_preview(path, QStringLiteral(".png"), QSize(60, 60)).isNull()) {
        QSKIP("the picture maker makes no pictures yet");
    }
    // A row that never shows never asks for its picture: a long list pays only for its
    // visible rows.
    QVERIFY(_services.previews.wait_for_idle(10000));
    QCoreApplication::processEvents();
    QVERIFY(thumbnail->pixmap(Qt::ReturnByValue).isNull());
    // Showing the row asks for the picture: 120 by 80 fitted into 60 by 60 is 60 by 40.
    row->show();
    QTRY_VERIFY(!thumbnail->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(thumbnail->pixmap(Qt::ReturnByValue).width(), 60);

    // An audio file keeps its extension, and a press on it opens nothing.
    QWidget window;
    auto audio = make_row(dir.filePath(QStringLiteral("song.wav")));
    audio->setParent(&window);
    auto *audio_thumbnail = child<QLabel>(*audio, "preview_lbl");
    // A press on an audio tile opens no enlarged view, and the tile keeps its extension text.
    press(audio_thumbnail, QPoint(5, 5));
    QVERIFY(_services.previews.wait_for_idle(10000));
    QCoreApplication::processEvents();
    QCOMPARE(audio_thumbnail->text(), QStringLiteral("WAV"));
    QVERIFY(window.findChildren<PreviewPopup *>().isEmpty());
    audio.reset();
}

void TestFileRow::removedRowNeverTouchedByLateThumbnail()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));

    // Deleted before the event loop runs either delivery: the thumbnail and an enlarged view.
    for (int i = 0; i < 5; ++i) {
        auto row = make_row(path);
        row->show();
        press(child<QLabel>(*row, "preview_lbl"), QPoint(5, 5));
        row.reset();
    }
    QVERIFY(_services.previews.wait_for_idle(10000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

namespace {

// What the window reads from a row, gathered so that two rows can be compared all at once.
struct RowAnswers
{
    bool enabled;
    bool visible;
    QString text;
    int quality;
    QString split_video;
    QString split_audio;
    QString status;
    QString fmt;

    bool operator==(const RowAnswers &other) const
    {
        // std::tie compares all eight fields in order; the rows are alike only if every field
        // matches.
        return std::tie(enabled, visible, text, quality, split_video, split_audio, status, fmt)
            == std::tie(other.enabled, other.visible, other.text, other.quality, other.split_video, other.split_audio,
                        other.status, other.fmt);
    }
};

RowAnswers answers_of(const FileRow &row)
{
    return {row.action_enabled(),     row.action_visible(),     row.action_text(), row.quality(),
            row.split_video_format(), row.split_audio_format(), row.status_text(), row.item().fmt.get()};
}

// Writes every field on one line, for the failure message.
QString describe(const RowAnswers &a)
{
    return QStringLiteral("%1 %2 '%3' %4 %5 %6 '%7' %8")
        .arg(a.enabled)
        .arg(a.visible)
        .arg(a.text)
        .arg(a.quality)
        .arg(a.split_video, a.split_audio, a.status, a.fmt);
}

}  // namespace

void TestFileRow::rowBuiltWhenShownAnswersAlike_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("fmt");  // the item's target before the row is made
    QTest::addColumn<int>("quality");  // -1: not set
    QTest::addColumn<bool>("unsupported");
    QTest::addColumn<QString>("next_mode");  // switched to before the row shows; empty: none
    QTest::addColumn<QStringList>("steps");  // what the window does to the row meanwhile

    // One plain row per mode, then ten histories: 14 data rows.
    const QStringList none;
    for (const Mode mode : {Mode::Convert, Mode::Compress, Mode::Split, Mode::Join}) {
        QTest::addRow("%s", qPrintable(mode_text(mode))) << mode << "" << -1 << false << "" << none;
    }
    QTest::newRow("target of another kind") << Mode::Convert << "MP3" << -1 << false << "" << none;
    QTest::newRow("quality set") << Mode::Compress << "" << 35 << false << "" << none;
    QTest::newRow("unsupported") << Mode::Compress << "" << -1 << true << "" << none;
    QTest::newRow("unsupported, then a mode switch") << Mode::Compress << "" << -1 << true << "convert" << none;
    QTest::newRow("quality gone with the mode") << Mode::Compress << "" << 35 << false << "split" << none;
    QTest::newRow("running") << Mode::Convert << "" << -1 << false << "" << QStringList {"run", "progress"};
    QTest::newRow("failed") << Mode::Convert << "" << -1 << false << "" << QStringList {"run", "progress", "fail"};
    QTest::newRow("done, then reset") << Mode::Split << "" << -1 << false << "" << QStringList {"run", "done", "reset"};
    QTest::newRow("cancelled") << Mode::Compress << "" << -1 << false << ""
                               << QStringList {"run", "progress", "cancel"};
    QTest::newRow("done in another language")
        << Mode::Convert << "" << -1 << false << "" << QStringList {"run", "done", "french"};
}

// A row of a long list makes its widgets only when it first shows; until then it answers the
// window (runs, Clear List, sorting, the taskbar) as a row built at once would, and once shown
// its widgets agree.
void TestFileRow::rowBuiltWhenShownAnswersAlike()
{
    QFETCH(Mode, mode);
    QFETCH(QString, fmt);
    QFETCH(int, quality);
    QFETCH(bool, unsupported);
    QFETCH(QString, next_mode);
    QFETCH(QStringList, steps);

    // rows[0] builds its widgets at once and rows[1] only when shown; both go through the same
    // history.
    std::unique_ptr<FileRow> rows[2];
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<FileItem>();
        item->path = QStringLiteral("/nowhere/photo.png");
        item->fmt.set(fmt.isEmpty() ? QStringLiteral("JPG") : fmt);
        rows[i] = std::make_unique<FileRow>(std::move(item), _services.services(), translator_for(QStringLiteral("en")),
                                            mode, nullptr, i == 0 ? FileRow::Build::Now : FileRow::Build::WhenShown);
        if (quality >= 0) {
            rows[i]->set_quality(quality);
        }
        if (unsupported) {
            rows[i]->set_unsupported();
        }
        if (!next_mode.isEmpty()) {
            // Only names of modes reach this call, so the dereference has a value.
            rows[i]->set_mode(*mode_from_text(next_mode));
            rows[i]->reset_status();
        }
        for (const QString &step : steps) {
            if (step == QLatin1String("run")) {
                rows[i]->set_converting();
            } else if (step == QLatin1String("progress")) {
                rows[i]->set_progress(42, QStringLiteral("00:07"));
            } else if (step == QLatin1String("fail") || step == QLatin1String("done")) {
                rows[i]->set_done(step == QLatin1String("done"), QStringLiteral("broken"));
            } else if (step == QLatin1String("reset")) {
                rows[i]->reset_status();
            } else if (step == QLatin1String("cancel")) {
                // During a run, a press of remove cancels the job.
                rows[i]->on_rm_clicked();
            } else if (step == QLatin1String("french")) {
                rows[i]->retranslate(translator_for(QStringLiteral("fr")));
            }
        }
    }
    FileRow &built = *rows[0];
    FileRow &deferred = *rows[1];
    QVERIFY(built.built());
    QVERIFY(!deferred.built());
    // Before showing, the deferred row has no child widgets at all, yet it answers as the built
    // row does.
    QVERIFY(deferred.findChildren<QWidget *>().isEmpty());
    QVERIFY2(answers_of(deferred) == answers_of(built),
             qPrintable(describe(answers_of(deferred)) + QStringLiteral(" vs ") + describe(answers_of(built))));
    QCOMPARE(description(&deferred), description(&built));

    // Showing builds the widgets from the state the row has kept.
    deferred.show();
    QVERIFY(deferred.built());
    QVERIFY2(answers_of(deferred) == answers_of(built),
             qPrintable(describe(answers_of(deferred)) + QStringLiteral(" vs ") + describe(answers_of(built))));
    QCOMPARE(deferred.progress_visible(), built.progress_visible());
    QCOMPARE(deferred.progress_value(), built.progress_value());
    QCOMPARE(description(&deferred), description(&built));
    // The widgets say the same, down to the colours and the remaining time.
    for (const char *name : {"status_lbl", "etr_lbl"}) {
        const auto *mine = child<QLabel>(deferred, name);
        const auto *theirs = child<QLabel>(built, name);
        QCOMPARE(mine->isHidden(), theirs->isHidden());
        if (!theirs->isHidden()) {
            QCOMPARE(mine->text(), theirs->text());
            QCOMPARE(mine->styleSheet(), theirs->styleSheet());
            QCOMPARE(mine->toolTip(), theirs->toolTip());
        }
    }
    for (const char *name : {"opts_btn", "open_btn", "conv_btn", "up_btn"}) {
        QCOMPARE(child<QWidget>(deferred, name)->isEnabled(), child<QWidget>(built, name)->isEnabled());
        QCOMPARE(child<QWidget>(deferred, name)->isHidden(), child<QWidget>(built, name)->isHidden());
    }
}

// A row the list keeps hidden follows its job in its state only: none of its widgets changes
// until it is shown, and then it shows the job as it stands. Asked meanwhile, it describes
// itself by its state.
void TestFileRow::hiddenRowWaitsUntilShown()
{
    // Both rows go through the same run to a failure. The hidden one keeps its widgets unchanged,
    // while its state and its description follow the job.
    QWidget list;
    auto hidden = make_row(QStringLiteral("/nowhere/clip.mp4"), Mode::Convert, QString(), QStringLiteral("en"), &list);
    auto shown = make_row(QStringLiteral("/nowhere/song.mp3"), Mode::Convert, QString(), QStringLiteral("en"), &list);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    hidden->hide();
    for (FileRow *row : {hidden.get(), shown.get()}) {
        row->set_converting();
        row->set_progress(30, QStringLiteral("00:05"));
        row->set_progress(60, QStringLiteral("00:02"));
        row->set_done(false, QStringLiteral("broken"));
    }
    QCOMPARE(hidden->state().status, RowStatus::Failed);
    QCOMPARE(hidden->progress_value(), 60);
    // The status label of the hidden row has not been shown yet, though its state says the run
    // failed.
    QVERIFY(child<QLabel>(*hidden, "status_lbl")->isHidden());
    QVERIFY(!hidden->status_text().isEmpty());
    QCOMPARE(description(hidden.get()), hidden->status_text());

    hidden->show();
    for (const char *name : {"status_lbl", "etr_lbl"}) {
        const auto *mine = child<QLabel>(*hidden, name);
        const auto *theirs = child<QLabel>(*shown, name);
        QCOMPARE(mine->isHidden(), theirs->isHidden());
        if (!theirs->isHidden()) {
            QCOMPARE(mine->text(), theirs->text());
            QCOMPARE(mine->styleSheet(), theirs->styleSheet());
            QCOMPARE(mine->toolTip(), theirs->toolTip());
        }
    }
    QCOMPARE(child<QLabel>(*hidden, "status_lbl")->text(), hidden->status_text());
    // Once shown, the bar shows the last progress, 60, kept in the state.
    QCOMPARE(child<QProgressBar>(*hidden, "progress")->value(), 60);
    hidden.reset();  // before the window, which would delete them as children
    shown.reset();
}

VELMORA_TEST_MAIN(TestFileRow)
#include "tst_filerow.moc"
