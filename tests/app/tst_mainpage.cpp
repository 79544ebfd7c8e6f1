/*
 * Drives the converter window's main page through its accessors and underscore-prefixed handlers,
 * and checks what a user would meet: first-start defaults, restored settings, per-mode controls
 * and captions, drag and drop, file pickers, language switching, keyboard shortcuts and accessible
 * names. Every test builds a fresh ConverterUI from the shared recorded services, after init has
 * reset the window settings, so a value stored by one test cannot reach the next. File dialogs are
 * replaced with lambdas so nothing blocks, and the settings store is read back directly to see
 * what was or wasn't written.
 */
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/searchlineedit.h"
#include "fluent/slider.h"
#include "fluent/splitbuttonpart.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;

// Qt Test runs initTestCase once, then init before each test function, and feeds each _data table
// row by row to the function of the same name without the suffix.
class TestMainPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstStartShowsDefaults();
    void storedOutputFolderOnlyWhenItExists_data();
    void storedOutputFolderOnlyWhenItExists();
    void finishActionStoredOnChangeOnly();
    void modeSwitchShowsControlsAndRelabels_data();
    void modeSwitchShowsControlsAndRelabels();
    void globalQualityReachesRowsUntilModeChanges();
    void windowDropAddsLocalFilesOnly_data();
    void windowDropAddsLocalFilesOnly();
    void droppedFolderAddsItsFiles_data();
    void droppedFolderAddsItsFiles();
    void pickersAddFilesAndRememberFolders();
    void languageSwitchRebuildsOneMenuRow();
    void keyboardShortcuts();
    void everyControlHasAName();

private:
    // Every window of the test is built on these.
    testing::RecordedServices _services;
};

void TestMainPage::initTestCase()
{
    // A failing QVERIFY in initTestCase aborts the whole run, so no test goes on if isolation
    // reports failure.
    QVERIFY(testing::isolateWindow());
}

void TestMainPage::init()
{
    // Runs before every test function, so the checks that the store lacks a key rely on starting
    // from a reset state here.
    testing::resetWindowSettings();
}

void TestMainPage::firstStartShowsDefaults()
{
    ConverterUI window(_services.window());
    MainPage *page = window.main_page();
    QCOMPARE(page->inp_od()->text(), QString());
    QCOMPARE(page->inp_od()->placeholderText(), QStringLiteral("Same as each input file..."));
    QCOMPARE(page->finish_action_combo()->currentText(), QStringLiteral("Do nothing"));
    // Index -1 means no sort is chosen yet, and the combo then shows its placeholder text instead
    // of an entry.
    QCOMPARE(page->sort_combo()->currentIndex(), -1);
    QCOMPARE(page->sort_combo()->placeholderText(), QStringLiteral("Sort"));
    QCOMPARE(page->sort_combo()->count(), 3);
    QCOMPARE(window.mode(), Mode::Convert);
    QCOMPARE(page->pivot()->currentRouteKey(), QStringLiteral("convert"));
    QCOMPARE(page->btn_convert_all()->text(), QStringLiteral("Convert All"));
    QCOMPARE(page->act_zip()->iconText(), QStringLiteral("Convert & Zip"));  // shown as written, no mnemonic
    QCOMPARE(page->status_lbl()->text(), QStringLiteral("0 file(s) ready"));
    QCOMPARE(page->empty_lbl()->text(), QStringLiteral("Drop files here or click \"Add Files\""));
    // isHidden reads the widget's own flag, which works while the window is not shown; isVisible
    // would be false for every widget here.
    QVERIFY(page->join_fmt_combo()->isHidden());
    QVERIFY(page->global_qual_slider()->isHidden());
    QCOMPARE(page->join_fmt_combo()->currentText(), QStringLiteral("MP4"));
    // The menu bar row comes first on the page; the list area is named for screen readers.
    QCOMPARE(page->page_layout()->itemAt(0)->widget(), window.menubar_widget());
    QCOMPARE(page->drop_area()->accessibleName(), QStringLiteral("File list"));
    QCOMPARE(page->scroll_area()->widget(), page->drop_area());
    // Starting writes nothing to the store.
    QVERIFY(!SettingsStore::contains(SettingKey::FinishActionIndex));
    QVERIFY(!SettingsStore::contains(SettingKey::WmText));
}

void TestMainPage::storedOutputFolderOnlyWhenItExists_data()
{
    // Two cases: a stored folder that exists, and one whose path is never created inside the
    // temporary directory.
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing folder") << true;
    QTest::newRow("vanished folder") << false;
}

void TestMainPage::storedOutputFolderOnlyWhenItExists()
{
    QFETCH(bool, exists);
    QTemporaryDir dir;
    // In the vanished case the path names a child of the temp dir that is never made, so it is
    // missing when the window reads it.
    const QString folder = exists ? dir.path() : dir.filePath(QStringLiteral("gone"));
    SettingsStore::set_text(SettingKey::LastOutputDir, folder);
    ConverterUI window(_services.window());
    // A missing folder must leave the field empty, so the placeholder about using each input's own
    // folder shows instead.
    QCOMPARE(window.main_page()->inp_od()->text(), exists ? folder : QString());
}

void TestMainPage::finishActionStoredOnChangeOnly()
{
    {
        ConverterUI window(_services.window());
        // Index 2 is the entry shown as Sleep at the end of this test; choosing it is stored at
        // once.
        window.main_page()->finish_action_combo()->setCurrentIndex(2);
        QCOMPARE(SettingsStore::integer(SettingKey::FinishActionIndex, -1), 2);
        // Relabelling refills the list without writing.
        SettingsStore::remove(SettingKey::FinishActionIndex);
        window._set_lang(QStringLiteral("fr"));
        QVERIFY(!SettingsStore::contains(SettingKey::FinishActionIndex));
        // Back to English, and the index is stored again so the fresh window below has something
        // to restore.
        window._set_lang(QStringLiteral("en"));
        SettingsStore::set_integer(SettingKey::FinishActionIndex, 2);
    }
    // The first window is gone by now; this one must pick up the stored index as its selection.
    ConverterUI window(_services.window());
    QCOMPARE(window.main_page()->finish_action_combo()->currentText(), QStringLiteral("Sleep"));
}

void TestMainPage::modeSwitchShowsControlsAndRelabels_data()
{
    // Each row names a pivot route key, which mode-only controls must show, and the main button's
    // caption; convert comes last.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("join_shown");
    QTest::addColumn<bool>("quality_shown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("compress") << "compress" << false << true << "Compress All";
    QTest::newRow("split") << "split" << false << false << "Split All";
    QTest::newRow("join") << "join" << true << false << "Join All";
    QTest::newRow("back to convert") << "convert" << false << false << "Convert All";
}

void TestMainPage::modeSwitchShowsControlsAndRelabels()
{
    QFETCH(QString, mode);
    QFETCH(bool, join_shown);
    QFETCH(bool, quality_shown);
    QFETCH(QString, caption);
    ConverterUI window(_services.window());
    // One row is marked done so the status check below has something to clear: a mode switch must
    // reset each row's mode and status text.
    window.add_files({"/m/a.mkv", "/m/b.mp4"});
    window.file_list()->rows().constFirst()->set_done(true);
    // Leave convert first, so switching back to it is a real change.
    window.main_page()->pivot()->setCurrentItem(QStringLiteral("join"));
    // The window's mode follows the pivot's current item, as the next check shows.
    window.main_page()->pivot()->setCurrentItem(mode);
    MainPage *page = window.main_page();
    // Dereferenced without a check because every key in the table names a mode.
    QCOMPARE(window.mode(), *mode_from_text(mode));
    // These five controls share one rule: shown only in join mode.
    for (QWidget *control : {static_cast<QWidget *>(page->join_fmt_lbl()),
                             static_cast<QWidget *>(page->join_fmt_combo()), static_cast<QWidget *>(page->wm_lbl()),
                             static_cast<QWidget *>(page->wm_inp()), static_cast<QWidget *>(page->wm_btn())}) {
        QCOMPARE(!control->isHidden(), join_shown);
    }
    QCOMPARE(!page->global_qual_lbl()->isHidden(), quality_shown);
    QCOMPARE(!page->global_qual_slider()->isHidden(), quality_shown);
    QCOMPARE(page->btn_convert_all()->text(), caption);
    // Captions differ in length between modes, so the button must grow to fit the new text rather
    // than keep its old width.
    QVERIFY(page->btn_convert_all()->width() >= page->btn_convert_all()->sizeHint().width());
    for (const FileRow *row : window.file_list()->rows()) {
        QCOMPARE(row->mode(), *mode_from_text(mode));
        QCOMPARE(row->status_text(), QString());
    }
}

void TestMainPage::globalQualityReachesRowsUntilModeChanges()
{
    ConverterUI window(_services.window());
    // Calls the tab handler directly instead of going through the pivot; rows added afterwards
    // take compress mode.
    window._on_tab_changed(Mode::Compress);
    window.add_files({"/m/a.png", "/m/b.mp3"});
    // Moving the global slider pushes its value to every row.
    window.main_page()->global_qual_slider()->setValue(35);
    for (const FileRow *row : window.file_list()->rows()) {
        QCOMPARE(row->quality(), 35);
    }
    // A round trip through another mode resets the rows to 80 while the slider keeps 35, so rows
    // take the slider's value only when it is moved.
    window._on_tab_changed(Mode::Convert);
    window._on_tab_changed(Mode::Compress);
    for (const FileRow *row : window.file_list()->rows()) {
        QCOMPARE(row->quality(), 80);
    }
    QCOMPARE(window.main_page()->global_qual_slider()->value(), 35);
}

void TestMainPage::windowDropAddsLocalFilesOnly_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QStringList>("added");
    // Only local file URLs are added, in drop order; /m/dir is kept as the path given rather than
    // expanded.
    QTest::newRow("web link") << QList<QUrl> {QUrl(QStringLiteral("https://example.com/a.png"))} << QStringList {};
    QTest::newRow("file and folder, in order")
        << QList<QUrl> {QUrl::fromLocalFile("/m/b.png"), QUrl(QStringLiteral("https://x/y.png")),
                        QUrl::fromLocalFile("/m/dir")}
        << QStringList {"/m/b.png", "/m/dir"};
}

void TestMainPage::windowDropAddsLocalFilesOnly()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QStringList, added);
    ConverterUI window(_services.window());
    QMimeData data;
    data.setUrls(urls);
    // The drag is accepted on entry even when it carries only a web link; filtering happens when
    // it is dropped.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.listed_paths(), added);
}

void TestMainPage::droppedFolderAddsItsFiles_data()
{
    // The same drop goes either to the list widget or to the window itself, since either one can
    // take the drag.
    QTest::addColumn<bool>("on_list");
    QTest::newRow("on the list") << true;
    QTest::newRow("on the window outside the list") << false;
}

// A folder brings its files as Add Folder takes them, never a row of its own, and the source
// is told the drop was taken.
void TestMainPage::droppedFolderAddsItsFiles()
{
    QFETCH(bool, on_list);
    QTemporaryDir dir;
    // shots holds a subfolder and a dot-prefixed file; the expected list has neither, and its two
    // visible files come in name order, a.mp3 before b.png.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shots")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shots/sub")));
    for (const char *name : {"single.mp4", "shots/b.png", "shots/a.mp3", "shots/.hidden.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // Opening for writing creates an empty file; only its presence matters for listing.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ConverterUI window(_services.window());
    // The static_cast gives both branches of the conditional the same type.
    QWidget *target = on_list ? static_cast<QWidget *>(window.main_page()->drop_area()) : &window;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("single.mp4")), QUrl::fromLocalFile(dir.filePath("shots"))});
    // Qt hands the drop to whoever took the drag when it entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // The dropped file comes first, then the folder's files, following URL order.
    QCOMPARE(window.listed_paths(),
             (QStringList {dir.filePath("single.mp4"), dir.filePath("shots/a.mp3"), dir.filePath("shots/b.png")}));
}

void TestMainPage::pickersAddFilesAndRememberFolders()
{
    QTemporaryDir dir;
    for (const char *name : {"a.png", "b.mp3", ".c.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ConverterUI window(_services.window());
    QStringList asked;  // title and starting folder of each dialog
    QStringList files_answer;
    QString folder_answer;
    ConverterUI::Pickers pickers;
    // Both lambdas capture by reference, so changing files_answer or folder_answer between calls
    // changes what the next dialog returns, and each call logs its title and starting folder.
    pickers.files = [&](QWidget *, const QString &title, const QString &folder) {
        asked << title << folder;
        return files_answer;
    };
    pickers.folder = [&](QWidget *, const QString &title, const QString &folder) {
        asked << title << folder;
        return folder_answer;
    };
    window.set_pickers(pickers);

    // Nothing chosen: nothing added, nothing stored.
    window._browse_files();
    window._browse_folder();
    QVERIFY(window.listed_paths().isEmpty());
    QVERIFY(!SettingsStore::contains(SettingKey::LastBrowseDir));

    folder_answer = dir.path();
    // Add Folder lists the folder's visible files, skipping .c.png and sub, and stores the chosen
    // folder as the next starting point.
    window._browse_folder();
    QCOMPARE(window.listed_paths(), (QStringList {dir.filePath("a.png"), dir.filePath("b.mp3")}));
    QCOMPARE(SettingsStore::text(SettingKey::LastBrowseDir), dir.path());

    files_answer = QStringList {"/elsewhere/x.png", dir.filePath("a.png")};
    // Two picked files give three rows, not four, because a.png is already listed; the stored
    // folder becomes /elsewhere, the parent of the first picked file.
    window._browse_files();
    QCOMPARE(window.listed_paths().size(), 3);
    QCOMPARE(SettingsStore::text(SettingKey::LastBrowseDir), QStringLiteral("/elsewhere"));

    folder_answer = dir.filePath(QStringLiteral("sub"));
    window._browse_output();
    QCOMPARE(window.main_page()->output_dir(), folder_answer);
    QCOMPARE(SettingsStore::text(SettingKey::LastOutputDir), folder_answer);
    // The first three dialogs start empty because no browse folder was stored yet; the fourth
    // starts at dir from Add Folder, and the output dialog starts empty since it doesn't use the
    // browse folder.
    QCOMPARE(asked,
             (QStringList {"Add Files", "", "Add Folder", "", "Add Folder", "", "Add Files", dir.path(),
                           "Output Folder:", ""}));
}

void TestMainPage::languageSwitchRebuildsOneMenuRow()
{
    ConverterUI window(_services.window());
    window.add_files({"/m/a.png"});
    // Sort choice, mode and row count are set before the switch so the checks afterwards show that
    // the rebuild kept them.
    window.main_page()->sort_combo()->setCurrentIndex(1);
    window._on_tab_changed(Mode::Split);
    window._set_lang(QStringLiteral("tr"));
    // The old menu bar row is deleted later; flushing deferred deletions makes the search below
    // find only the new row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QList<QWidget *> rows = window.findChildren<QWidget *>(QStringLiteral("menuBarRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(window.main_page()->page_layout()->itemAt(0)->widget(), rows.constFirst());
    QCOMPARE(window.btn_theme()->text(), QStringLiteral("Tema"));
    QCOMPARE(window.main_page()->status_lbl()->text(), QStringLiteral("1 dosya hazır"));
    QCOMPARE(SettingsStore::text(SettingKey::Lang), QStringLiteral("tr"));
    QCOMPARE(window.main_page()->sort_combo()->currentIndex(), 1);
    QCOMPARE(window.mode(), Mode::Split);
    // Compared against the translation catalogue rather than a literal, so the check follows
    // whatever Turkish text it holds.
    QCOMPARE(window.main_page()->btn_convert_all()->text(),
             translate(QStringLiteral("tr"), QStringLiteral("split_all")));
    window._set_lang(QStringLiteral("en"));
}

void TestMainPage::keyboardShortcuts()
{
    ConverterUI window(_services.window());
    QStringList opened;
    ConverterUI::Pickers pickers;
    pickers.files = [&](QWidget *, const QString &title, const QString &) {
        opened << title;
        return QStringList {};
    };
    pickers.folder = [](QWidget *, const QString &, const QString &) { return QString(); };
    window.set_pickers(pickers);
    window.add_files({"/m/a.png", "/m/b.png"});
    window.show();
    // Keyboard shortcuts reach only the active window, so keys are sent after activation is
    // confirmed.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Ctrl+O opens the Add Files picker.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opened, QStringList {"Add Files"});

    QSignalSpy runs(window.main_page()->btn_convert_all(), &fluent::PrimarySplitPushButton::clicked);
    // Ctrl+Return clicks the main action button once.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(runs.size(), 1);
    // That ran the list: Delete on a running row would cancel it rather than remove it.
    QTRY_COMPARE(window.run_state()._active_jobs, 0);

    // Delete in the search field edits the text; on a row it removes the row.
    window.main_page()->search_inp()->setFocus();
    QTest::keyClick(window.main_page()->search_inp(), Qt::Key_Delete);
    QCOMPARE(window.listed_paths().size(), 2);
    FileRow *first = window.file_list()->rows().constFirst();
    QWidget *focus_target = nullptr;
    // Takes the first visible, enabled, tab-focusable button in the row, so Delete is pressed with
    // focus inside that row.
    for (QAbstractButton *button : first->findChildren<QAbstractButton *>()) {
        if (focus_target == nullptr && button->isVisibleTo(&window) && button->isEnabled()
            && (button->focusPolicy() & Qt::TabFocus)) {
            focus_target = button;
        }
    }
    QVERIFY(focus_target != nullptr);
    focus_target->setFocus();
    QTRY_VERIFY(focus_target->hasFocus());
    // Deleting the first row leaves only b.png.
    QTest::keyClick(focus_target, Qt::Key_Delete);
    QCOMPARE(window.listed_paths(), QStringList {"/m/b.png"});

    // The main action's menu opens from the keyboard.
    QAbstractButton *arrow = window.main_page()->btn_convert_all()->arrowPart();
    arrow->setFocus();
    // Down on the focused arrow part opens the menu; QTRY_VERIFY polls until the popup shows.
    QTest::keyClick(arrow, Qt::Key_Down);
    QTRY_VERIFY(window.main_page()->ca_menu()->isVisible());
    window.main_page()->ca_menu()->close();
}

void TestMainPage::everyControlHasAName()
{
    ConverterUI window(_services.window());
    // Join mode is chosen so its join-only controls are checked too.
    window._on_tab_changed(Mode::Join);
    window.show();
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    QStringList unnamed;
    for (QWidget *widget : widgets) {
        // Only interactive widget kinds count; labels and containers need no name.
        const bool control = qobject_cast<QAbstractButton *>(widget) != nullptr
            || qobject_cast<QComboBox *>(widget) != nullptr || qobject_cast<QLineEdit *>(widget) != nullptr
            || qobject_cast<QSlider *>(widget) != nullptr;
        // What a screen reader is told: the accessible name, or the button's own text.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (control && widget->isVisibleTo(&window) && accessible->text(QAccessible::Name).isEmpty()) {
            // Each failure is recorded as class/parent class:text, so one run lists every unnamed
            // control.
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('/')
                    + widget->parentWidget()->metaObject()->className() + QLatin1Char(':')
                    + widget->property("text").toString();
        }
    }
    // QVERIFY2 prints the joined list when it fails.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

VELMORA_TEST_MAIN(TestMainPage)
#include "tst_mainpage.moc"
