/*
 * Checks how ConverterUI wires its settings page and its settings-backed widgets. It covers the
 * two-page stack and the animated PageSwitcher between the pages, list shortcuts that stay idle
 * behind the settings page, and the page rebuilt on a theme change. It also covers the watermark
 * field mirroring its dialog and the per-row options dialogs. Each test builds its own window on
 * the shared recorded services after init has reset the window settings, so SettingsStore reads
 * see only what that test stored. The dialogs are window-modal and return at once, so the tests
 * drive them through their child widgets and flush deferred deletes to see them go.
 */
#include "app/converterui.h"
#include "app/filelist.h"
#include "app/mainpage.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/lineedit.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/filerow.h"
#include "rows/optionsdialog.h"
#include "rows/watermarkdialog.h"
#include "settingsstore/settingsstore.h"
#include "app/pageswitcher.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestSettingsWiring final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void settingsPageAtIndexOne();
    void toggleOpensAndBackReturns();
    void listShortcutsIdleBehindSettingsPage_data();
    void listShortcutsIdleBehindSettingsPage();
    void themeChangeRebuildsPage_data();
    void themeChangeRebuildsPage();
    void watermarkFieldFollowsDialog();
    void optionsButtonOpensDialogForItsRow();

private:
    // Every window of the test is built on these.
    testing::RecordedServices _services;
};

void TestSettingsWiring::initTestCase()
{
    QVERIFY(testing::isolateWindow());
}

void TestSettingsWiring::init()
{
    testing::resetWindowSettings();
}

void TestSettingsWiring::settingsPageAtIndexOne()
{
    ConverterUI window(_services.window());
    // The stack holds exactly two pages, with the main page at index 0 and showing.
    QCOMPARE(window.main_stack()->count(), 2);
    QCOMPARE(window.main_stack()->widget(0), window.main_page());
    QCOMPARE(window.settings_page()->objectName(), QStringLiteral("settingsPage"));
    QCOMPARE(window.main_stack()->currentIndex(), 0);
    // Building the page wrote nothing but what init() stored.
    QVERIFY(!SettingsStore::contains(SettingKey::GpuAccel));
    QVERIFY(!SettingsStore::contains(SettingKey::RenamePattern));
}

void TestSettingsWiring::toggleOpensAndBackReturns()
{
    ConverterUI window(_services.window());
    window.resize(1100, 700);
    window.show();
    // switched carries the index the stack ended on as its first argument.
    QSignalSpy switched(window.page_switcher(), &PageSwitcher::switched);

    window.btn_settings()->click();
    // The click only starts the switch; is_switching stays true until both phases have run.
    QVERIFY(window.page_switcher()->is_switching());
    QCOMPARE(window.main_stack()->currentIndex(), 0);  // changes only at the end
    window.btn_settings()->click();  // ignored while the switch runs
    QTRY_COMPARE(switched.count(), 1);
    // The first switch ended on index 1, the settings page.
    QCOMPARE(switched.at(0).at(0).toInt(), 1);
    QCOMPARE(window.main_stack()->currentIndex(), 1);
    // After the switch the page sits at the origin with no graphics effect left on it.
    QCOMPARE(window.settings_page()->pos(), QPoint(0, 0));
    QVERIFY(window.settings_page()->graphicsEffect() == nullptr);
    // Waiting out both phases plus 100 ms shows the ignored second click never started another
    // switch.
    QTest::qWait(PageSwitcher::OUT_MS + PageSwitcher::IN_MS + 100);
    QCOMPARE(switched.count(), 1);

    // The back button is found by its object name inside the settings page.
    window.settings_page()->findChild<QAbstractButton *>(QStringLiteral("settingsBack"))->click();
    QTRY_COMPARE(switched.count(), 2);
    QCOMPARE(window.main_stack()->currentIndex(), 0);
    // Returning puts the main page back at the origin as well.
    QCOMPARE(window.main_page()->pos(), QPoint(0, 0));
}

void TestSettingsWiring::listShortcutsIdleBehindSettingsPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("sliding");  // sent while the pages slide, or once settings show
    // Each combination packs modifier bits and key into one int, which is split again when sent,
    // e.g. Ctrl+O into Key_O with the Ctrl modifier.
    const std::pair<const char *, int> keys[] {{"Ctrl+Return", Qt::CTRL | Qt::Key_Return},
                                               {"Ctrl+Enter", Qt::CTRL | Qt::Key_Enter},
                                               {"Ctrl+O", Qt::CTRL | Qt::Key_O},
                                               {"Delete", Qt::Key_Delete}};
    // Every key gives two rows, one sent mid-slide and one after the settings page shows: eight
    // rows in all.
    for (const auto &[name, key] : keys) {
        QTest::addRow("%s, sliding", name) << key << true;
        QTest::addRow("%s, shown", name) << key << false;
    }
}

void TestSettingsWiring::listShortcutsIdleBehindSettingsPage()
{
    QFETCH(int, key);
    QFETCH(bool, sliding);
    ConverterUI window(_services.window());
    int pickers_opened = 0;
    ConverterUI::Pickers pickers;
    // The file picker only counts its calls and returns no paths, so a Ctrl+O that got through is
    // seen without a dialog opening.
    pickers.files = [&](QWidget *, const QString &, const QString &) {
        ++pickers_opened;
        return QStringList {};
    };
    window.set_pickers(pickers);
    window.add_files({"/m/a.png", "/m/b.png"});
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Delete acts on the row holding the focus.
    QWidget *row_button = nullptr;
    // Takes the first visible, enabled, tab-focusable button of the first row, so a row holds the
    // focus and Delete would have a row to remove.
    for (QAbstractButton *button : window.file_list()->rows().constFirst()->findChildren<QAbstractButton *>()) {
        if (row_button == nullptr && button->isVisibleTo(&window) && button->isEnabled()
            && (button->focusPolicy() & Qt::TabFocus)) {
            row_button = button;
        }
    }
    QVERIFY(row_button != nullptr);
    row_button->setFocus();
    // Focus lands through the event loop, so the check is retried.
    QTRY_VERIFY(row_button->hasFocus());

    QSignalSpy switched(window.page_switcher(), &PageSwitcher::switched);
    QSignalSpy runs(window.main_page()->btn_convert_all(), &fluent::PrimarySplitPushButton::clicked);
    // Starts the slide; in the shown case the test waits for it to finish before pressing the key.
    window.toggle_settings_panel();
    if (!sliding) {
        QTRY_COMPARE(switched.count(), 1);
    }
    // The key goes where the focus now is, or to the window when nothing has focus.
    QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    if (sliding) {
        // Confirms the key really arrived during the slide.
        QVERIFY(window.page_switcher()->is_switching());
    }

    // No list action ran: no convert click, no active jobs, no picker call, and both rows still
    // listed.
    QCOMPARE(runs.count(), 0);
    QCOMPARE(window.run_state()._active_jobs, 0);
    QCOMPARE(pickers_opened, 0);
    QCOMPARE(window.listed_paths(), (QStringList {"/m/a.png", "/m/b.png"}));
    // The slide still finishes exactly once.
    QTRY_COMPARE(switched.count(), 1);
}

void TestSettingsWiring::themeChangeRebuildsPage_data()
{
    QTest::addColumn<bool>("pageShown");
    QTest::newRow("main page shown") << false;
    QTest::newRow("settings page shown") << true;
}

void TestSettingsWiring::themeChangeRebuildsPage()
{
    QFETCH(bool, pageShown);
    ConverterUI window(_services.window());
    window.show();
    if (pageShown) {
        // Switching first makes the rebuild replace the page that is on screen.
        QSignalSpy switched(window.page_switcher(), &PageSwitcher::switched);
        window.toggle_settings_panel();
        QTRY_COMPARE(switched.count(), 1);
    }
    // The QPointer turns null once the old page is destroyed.
    QPointer<QWidget> before = window.settings_page();

    QAction *light = nullptr;
    for (QAction *action : window.btn_theme()->menu()->actions()) {
        // The theme action is found by its translated English label, not by its place in the menu.
        if (action->text() == translate(QStringLiteral("en"), QStringLiteral("theme_light"))) {
            light = action;
        }
    }
    QVERIFY(light);
    light->trigger();
    // Runs pending deleteLater calls, so the replaced page is destroyed before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(SettingsStore::text(SettingKey::Theme), QStringLiteral("light"));
    // The old page is gone, a new one with the same object name fills the stack, and the stack
    // stays on the page that was showing.
    QVERIFY(!before);
    QCOMPARE(window.main_stack()->count(), 2);
    QCOMPARE(window.settings_page()->objectName(), QStringLiteral("settingsPage"));
    QCOMPARE(window.main_stack()->currentIndex(), pageShown ? 1 : 0);
}

void TestSettingsWiring::watermarkFieldFollowsDialog()
{
    // Stored before the window is built, so the field starts with it.
    SettingsStore::set_text(SettingKey::WmText, QStringLiteral("old"));
    ConverterUI window(_services.window());
    window.show();
    fluent::LineEdit *field = window.main_page()->wm_inp();
    QCOMPARE(field->text(), QStringLiteral("old"));

    window.main_page()->wm_btn()->click();  // returns at once: the dialog is window-modal
    QPointer<WatermarkDialog> dialog = window.findChild<WatermarkDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);

    // The field shows the dialog's text without its own handler storing it again.
    QSignalSpy fieldChanges(field, &QLineEdit::textChanged);
    dialog->findChild<QLineEdit *>(QStringLiteral("wm_text"))->setText(QStringLiteral("new mark"));
    QCOMPARE(field->text(), QStringLiteral("new mark"));
    // The dialog itself stores the text as it is typed.
    QCOMPARE(SettingsStore::text(SettingKey::WmText), QStringLiteral("new mark"));
    QCOMPARE(fieldChanges.count(), 0);

    dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // OK deletes the dialog once deferred deletes run, which nulls the QPointer.
    QVERIFY(!dialog);

    // The field is its own editor again afterwards.
    field->setText(QStringLiteral("typed"));
    // With the dialog gone, typing in the field stores the text again.
    QCOMPARE(SettingsStore::text(SettingKey::WmText), QStringLiteral("typed"));
}

void TestSettingsWiring::optionsButtonOpensDialogForItsRow()
{
    ConverterUI window(_services.window());
    window.show();
    window.add_files({QStringLiteral("/m/a.png"), QStringLiteral("/m/b.png")});
    FileRow *other = window.file_list()->rows().at(0);
    FileRow *row = window.file_list()->rows().at(1);
    // The second row goes to JPG with fps 25 before its dialog opens.
    row->item().fmt.set(QStringLiteral("JPG"));
    row->item().fps = QStringLiteral("25");

    row->findChild<QAbstractButton *>(QStringLiteral("opts_btn"))->click();  // returns at once
    // The dialog is a child of the clicked row, and the other row has none.
    QPointer<OptionsDialog> dialog = row->findChild<OptionsDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!other->findChild<OptionsDialog *>());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    // A PNG going to JPG offers its background colour: the dialog shows this row's item.
    QVERIFY(dialog->field_keys().contains(QStringLiteral("bg_color")));

    dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    // OK wrote into this row's item (a picture has no frame-rate field: its fps is emptied).
    QCOMPARE(row->item().fps.value_or(QStringLiteral("unset")), QString());
    // OK also stored a volume of 1.0 on this row alone; the other row's volume stays unset.
    QCOMPARE(row->item().volume.value_or(-1.0), 1.0);
    QVERIFY(!other->item().volume.has_value());

    // A dialog still open when the window goes must not outlive the item it edits.
    row->findChild<QAbstractButton *>(QStringLiteral("opts_btn"))->click();
    // The test ends here with the dialog open, so the window is destroyed while the row still owns
    // it.
    QVERIFY(row->findChild<OptionsDialog *>());
}

VELMORA_TEST_MAIN(TestSettingsWiring)
#include "tst_settingswiring.moc"
