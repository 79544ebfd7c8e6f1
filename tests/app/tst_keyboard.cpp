// The main window without a mouse: Tab follows the screen from top to bottom, the mode tabs
// answer a screen reader's actions, and a whole conversion runs from the keyboard alone.
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/searchlineedit.h"
#include "fluent/splitbuttonpart.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/filerow.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// Runs each test function on a window built from the shared recorded services. initTestCase
// isolates the window once, and init resets the window settings before every test function, so no
// test sees another test's mode, sort or language.
class TestKeyboard final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tabFollowsTheScreen();
    void tabsSwitchTheModeThroughTheirActions_data();
    void tabsSwitchTheModeThroughTheirActions();
    void conversionRunsFromTheKeyboardAlone();

private:
    // A single instance is shared by all test functions; every ConverterUI gets its services from
    // window().
    testing::RecordedServices _services;
};

namespace {

// Keyboard tests need an active window, because QApplication::focusWidget() reports focus only
// inside the active window and would otherwise return null. The result is false when activation
// does not happen within qWaitForWindowActive's timeout.
bool show_active(ConverterUI &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Presses Tab (or Shift+Tab) until the focus comes back to where it started; the controls met
// on the way, the first one included.
QList<QWidget *> walk(QWidget *first, Qt::Key key)
{
    // TabFocusReason makes the first control receive focus as if it had been reached by Tab.
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited;
    // The cap of 200 presses ends the walk when the focus chain never comes back to the first
    // control, so the test fails instead of hanging.
    for (int presses = 0; presses < 200; ++presses) {
        QWidget *focus = QApplication::focusWidget();
        // A null focus means focus left the window. The presses > 0 check is needed because on the
        // first pass the focus is still on the first control.
        if (focus == nullptr || (presses > 0 && focus == first)) {
            break;
        }
        visited << focus;
        // The key goes to whatever control has focus, so Qt moves focus along the real tab chain.
        QTest::keyClick(focus, key);
    }
    return visited;
}

}  // namespace

void TestKeyboard::initTestCase()
{
    QVERIFY(testing::isolateWindow());
}

void TestKeyboard::init()
{
    testing::resetWindowSettings();
}

// Menu bar row, header with the mode tabs, output bar, the list's rows in list order (not in
// the order they were made in), the bottom bar; Shift+Tab walks the same way back.
void TestKeyboard::tabFollowsTheScreen()
{
    ConverterUI window(_services.window());
    // Files are added as c, a, b and then sorted by name, so the expected row order a, b, c
    // differs from the order in which the rows were made.
    window.add_files({"/m/c.png", "/m/a.png", "/m/b.png"});
    window.file_list()->sort_rows(QStringLiteral("name"));
    MainPage *page = window.main_page();
    // The join tab is made current because the expected stops below include the join format combo.
    page->pivot()->setCurrentItem(QStringLiteral("join"));
    QVERIFY(show_active(window));
    // Lets the events posted by showing and sorting run before focus starts moving.
    QCoreApplication::processEvents();

    const QList<QWidget *> before = {
        window.btn_theme(),
        window.btn_lang(),
        window.menubar_widget()->findChild<QWidget *>(QStringLiteral("presetsButton")),
        window.btn_logs(),
        window.btn_settings(),
        page->search_inp(),
        page->sort_combo(),
        page->apply_all_btn(),
        page->pivot()->item(QStringLiteral("convert")),
        page->pivot()->item(QStringLiteral("compress")),
        page->pivot()->item(QStringLiteral("split")),
        page->pivot()->item(QStringLiteral("join")),
        page->inp_od(),
        page->btn_od(),
        page->join_fmt_combo(),
        page->wm_inp(),
        page->wm_btn(),
        page->finish_action_combo(),
    };
    // The split button is two tab stops: its main part first, then its arrow part.
    const QList<QWidget *> after = {page->btn_add_files(), page->btn_add_folder(), page->btn_clear(),
                                    page->btn_convert_all()->mainPart(), page->btn_convert_all()->arrowPart()};

    const QList<QWidget *> forward = walk(window.btn_theme(), Qt::Key_Tab);
    QCOMPARE(forward.mid(0, before.size()), before);
    QCOMPARE(forward.mid(forward.size() - after.size()), after);
    // The list's controls are whatever lies between the fixed head and the fixed tail. For
    // example, with 18 stops before, 5 after and a 29-stop walk, 6 stops belong to rows.
    const QList<QWidget *> list = forward.mid(before.size(), forward.size() - before.size() - after.size());
    QStringList rows_met;  // each row once, when its controls are met together
    for (QWidget *control : list) {
        // Every stop in the middle must belong to a row; row_of gives null for anything else.
        const FileRow *row = window.file_list()->row_of(control);
        QVERIFY(row != nullptr);
        const QString name = QFileInfo(row->item().path).fileName();
        // A name is added only when it differs from the previous one. A row whose controls are
        // split by another row's controls therefore shows up twice, and the compare fails.
        if (rows_met.isEmpty() || rows_met.last() != name) {
            rows_met << name;
        }
    }
    QCOMPARE(rows_met, (QStringList {"a.png", "b.png", "c.png"}));

    QList<QWidget *> backward = walk(window.btn_theme(), Qt::Key_Backtab);
    // The backward walk also starts at the theme button, so reversing everything after it restores
    // the forward order. For example, [T, C, B, A] becomes [T, A, B, C].
    std::reverse(backward.begin() + 1, backward.end());
    QCOMPARE(backward, forward);
}

void TestKeyboard::tabsSwitchTheModeThroughTheirActions_data()
{
    QTest::addColumn<QString>("action");
    // Each tab must work with both the press action and the toggle action.
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

void TestKeyboard::tabsSwitchTheModeThroughTheirActions()
{
    QFETCH(QString, action);
    ConverterUI window(_services.window());
    window.show();
    fluent::Pivot *pivot = window.main_page()->pivot();
    // Compress comes twice so that acting on the tab that is already current must keep it selected
    // rather than switch it off.
    for (const char *mode : {"compress", "compress", "split"}) {
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(pivot->item(QString::fromLatin1(mode)));
        QVERIFY(tab != nullptr && tab->actionInterface() != nullptr);
        QVERIFY(tab->actionInterface()->actionNames().contains(action));
        tab->actionInterface()->doAction(action);
        QCOMPARE(window.mode(), *mode_from_text(QString::fromLatin1(mode)));
        QCOMPARE(window.main_page()->btn_convert_all()->text(),
                 mode == QByteArray("split") ? QStringLiteral("Split All") : QStringLiteral("Compress All"));
        // Across all tabs, only the current one may report selected, and it must also report
        // checked.
        for (fluent::PivotItem *item : pivot->items()) {
            const QAccessible::State state = QAccessible::queryAccessibleInterface(item)->state();
            const bool current = item->routeKey() == QLatin1String(mode);
            QCOMPARE(bool(state.selected), current);
            QCOMPARE(bool(state.checked), current);
        }
    }
}

// Ctrl+O adds a picture, Tab and Space pick Compress, Ctrl+Return runs it, and the row ends
// done with its output written.
void TestKeyboard::conversionRunsFromTheKeyboardAlone()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    // A real 64×48 image is written so that the compression has an actual file to work on.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));

    ConverterUI window(_services.window());
    ConverterUI::Pickers pickers = ConverterUI::dialog_pickers();
    // Only the file picker is replaced, so Ctrl+O adds the picture without a dialog; the other
    // pickers stay the dialog ones.
    pickers.files = [&picture](QWidget *, const QString &, const QString &) { return QStringList {picture}; };
    window.set_pickers(pickers);
    QVERIFY(show_active(window));

    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.listed_paths(), QStringList {picture});

    QWidget *compress = window.main_page()->pivot()->item(QStringLiteral("compress"));
    window.btn_theme()->setFocus(Qt::TabFocusReason);
    // At most 20 Tabs are pressed from the theme button; the compare that follows fails if the
    // compress tab was never reached.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != compress; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), compress);
    QTest::keyClick(compress, Qt::Key_Space);
    QCOMPARE(window.mode(), Mode::Compress);

    // Ctrl+Return is sent to the control that has focus, which is still the compress tab, so no
    // mouse is involved in starting the run.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    const FileRow *row = window.file_list()->rows().constFirst();
    // The conversion may take up to 30 s; after that, the job count must reach zero within QTRY's
    // default wait.
    QTRY_COMPARE_WITH_TIMEOUT(row->state().status, RowStatus::Done, 30000);
    QTRY_COMPARE(window.run_state()._active_jobs, 0);
    QVERIFY(!row->last_output().isEmpty());
    QVERIFY(QFileInfo(row->last_output()).isFile());
}

VELMORA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
