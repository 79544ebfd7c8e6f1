// Behaviours of the kit's widgets that callers rely on.
#include "fluent/colordialog.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/infobarstack.h"
#include "fluent/lineedit.h"
#include "fluent/messagebox.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "fluent/primarypushbutton.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/roundmenu.h"
#include "fluent/slider.h"
#include "fluent/smoothscrollarea.h"
#include "fluent/spinbox.h"
#include "fluent/splitbuttonpart.h"
#include "fluent/switchbutton.h"
#include "fluent/theme.h"
#include "support/testmain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QActionGroup>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora::fluent;

// Registered so InfoBarPosition can be used as a data column.
Q_DECLARE_METATYPE(InfoBarPosition)

class TestFluentWidgets final : public QObject
{
    Q_OBJECT

private slots:
    void switchEmitsOncePerToggle();
    void switchShowsOnOrOffText();
    void pivotEmitsChosenKey();
    void pivotItemShowsKeyboardFocus();
    void infoBarClosesAfterItsDuration();
    void infoBarsStack_data();
    void infoBarsStack();
    void infoBarsGatherOverTheNamedArea();
    void splitButtonMenuOpensAtBottomLeft();
    void exclusiveMenuGroupKeepsOneTick();
    void comboBoxShowsPlaceholderUntilChosen();
    void sliderJumpsToPress();
    void sliderTellsItsValueAsText();
    void keyboardFocusShowsTheRing_data();
    void keyboardFocusShowsTheRing();
    void spinBoxStepButtons();
    void wheelGlidesBySteps();
    void messageBoxWithoutCancel();
    void colorDialogGivesChosenColour();
};

void TestFluentWidgets::switchEmitsOncePerToggle()
{
    QWidget window;
    auto *toggle = new SwitchButton(&window);
    // The switch is given its size hint so a click at the widget's centre lands on it.
    toggle->resize(toggle->sizeHint());
    window.show();
    QSignalSpy changed(toggle, &SwitchButton::checkedChanged);
    // A click at the centre turns it on, with one signal carrying true.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toBool(), true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
    // The first setChecked(true) changes the state from off and emits; the second changes nothing,
    // so the count goes from 2 to only 3.
    toggle->setChecked(true);
    toggle->setChecked(true);  // no change, no signal
    QCOMPARE(changed.count(), 3);
    toggle->setFocus();
    // Space toggles it from the keyboard, taking it from on to off.
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(changed.count(), 4);
    QVERIFY(!toggle->isChecked());
}

void TestFluentWidgets::switchShowsOnOrOffText()
{
    QWidget window;
    auto *toggle = new SwitchButton(&window);
    toggle->setOnText(QStringLiteral("On"));
    toggle->setOffText(QStringLiteral("Off"));
    // The switch starts off, so its text is the off text.
    QCOMPARE(toggle->text(), QStringLiteral("Off"));
    toggle->setChecked(true);
    QCOMPARE(toggle->text(), QStringLiteral("On"));
    // The accessible name follows the visible text.
    QCOMPARE(toggle->accessibleName(), QStringLiteral("On"));
    // QTRY allows the knob to animate, but it must end at 1.0 when on.
    QTRY_COMPARE(toggle->knobPosition(), 1.0);
}

void TestFluentWidgets::pivotEmitsChosenKey()
{
    QWidget window;
    auto *pivot = new Pivot(&window);
    for (const char *mode : {"convert", "compress", "split", "join"}) {
        pivot->addItem(QString::fromLatin1(mode), QString::fromLatin1(mode).toUpper());
    }
    window.show();
    QSignalSpy chosen(pivot, &Pivot::currentItemChanged);
    // The first item added is the current one.
    QCOMPARE(pivot->currentRouteKey(), QStringLiteral("convert"));

    // Clicking a tab makes it current and emits its key once.
    QTest::mouseClick(pivot->item(QStringLiteral("split")), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QStringLiteral("split"));
    QCOMPARE(pivot->currentRouteKey(), QStringLiteral("split"));
    // Choosing the current tab again keeps it current and says nothing.
    QTest::mouseClick(pivot->item(QStringLiteral("split")), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    // The repeated click leaves exactly one tab checked: the clicked one.
    QVERIFY(pivot->item(QStringLiteral("split"))->isChecked());
    int checkedItems = 0;
    for (const char *mode : {"convert", "compress", "split", "join"}) {
        checkedItems += pivot->item(QString::fromLatin1(mode))->isChecked() ? 1 : 0;
    }
    QCOMPARE(checkedItems, 1);

    // setCurrentItem emits just as a click does.
    pivot->setCurrentItem(QStringLiteral("join"));
    QCOMPARE(chosen.last().first().toString(), QStringLiteral("join"));
    // An unknown key is ignored: no signal, and join stays current. Only two signals have come,
    // from split and join.
    pivot->setCurrentItem(QStringLiteral("no-such-tab"));
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(pivot->currentRouteKey(), QStringLiteral("join"));
}

// Tab shows the focus ring on a tab; a click leaves none behind.
void TestFluentWidgets::pivotItemShowsKeyboardFocus()
{
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"), &window);
    auto *pivot = new Pivot(&window);
    // The pivot is moved below the button so the two don't overlap.
    pivot->move(0, 40);
    PivotItem *first = pivot->addItem(QStringLiteral("convert"), QStringLiteral("Convert"));
    pivot->addItem(QStringLiteral("join"), QStringLiteral("Join"));
    pivot->adjustSize();
    window.resize(300, 120);
    window.show();
    // The window must be active for focus changes and key events to reach its widgets.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A reference image of the first tab while it has no focus.
    const QImage unfocused = first->grab().toImage();

    before->setFocus();
    // Tab from the button moves focus to the first tab, which must then paint differently.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(first->hasFocus());
    QVERIFY(first->grab().toImage() != unfocused);

    before->setFocus();
    QTest::mouseClick(first, Qt::LeftButton);
    // After the click, focus is given with a mouse reason, and the tab must paint exactly as it
    // did unfocused.
    first->setFocus(Qt::MouseFocusReason);
    QVERIFY(first->hasFocus());
    QCOMPARE(first->grab().toImage(), unfocused);
}

void TestFluentWidgets::infoBarClosesAfterItsDuration()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The success bar lasts 50 ms. The error bar gets -1 and must stay.
    QPointer<InfoBar> brief = InfoBar::success(QStringLiteral("Success"), QString(), &window, 50);
    QPointer<InfoBar> lasting = InfoBar::error(QStringLiteral("Error"), QStringLiteral("Stays."), &window, -1);
    QSignalSpy closed(brief.data(), &InfoBar::closed);
    QVERIFY(brief->isVisible());
    // The QPointer becomes null only once the bar is deleted, so the bar must delete itself after
    // its duration, not just hide.
    QTRY_VERIFY(brief.isNull());
    QCOMPARE(closed.count(), 1);
    // The one left moves up into the freed place.
    QTRY_COMPARE(lasting->y(), InfoBarStack::MARGIN);
    QVERIFY(lasting->isVisible());
}

void TestFluentWidgets::infoBarsStack_data()
{
    QTest::addColumn<InfoBarPosition>("position");
    QTest::newRow("top right") << InfoBarPosition::TopRight;
    QTest::newRow("bottom") << InfoBarPosition::Bottom;
}

void TestFluentWidgets::infoBarsStack()
{
    QFETCH(InfoBarPosition, position);
    QWidget window;
    window.resize(800, 600);
    window.show();
    InfoBar *first = InfoBar::success(QStringLiteral("Finished"), QStringLiteral("All tasks completed successfully."),
                                      &window, -1, position);
    InfoBar *second = InfoBar::warning(QStringLiteral("Warning"), QStringLiteral("No error logs found to export."),
                                       &window, -1, position);
    // Bars must not overlap and must each fit inside the window.
    QVERIFY(!first->geometry().intersects(second->geometry()));
    QVERIFY(window.rect().contains(first->geometry()));
    QVERIFY(window.rect().contains(second->geometry()));
    if (position == InfoBarPosition::TopRight) {
        QCOMPARE(first->geometry().top(), InfoBarStack::MARGIN);
        // QRect::bottom is top + height - 1, hence the +1 before adding SPACING, the gap between
        // bars.
        QCOMPARE(second->geometry().top(), first->geometry().bottom() + 1 + InfoBarStack::SPACING);
        // QRect::right is left + width - 1. A bar ending MARGIN pixels from the right edge
        // therefore has right() = width - MARGIN - 1.
        QCOMPARE(first->geometry().right(), window.width() - InfoBarStack::MARGIN - 1);
        QCOMPARE(second->geometry().right(), window.width() - InfoBarStack::MARGIN - 1);
    } else {
        QCOMPARE(first->geometry().bottom(), window.height() - InfoBarStack::MARGIN - 1);
        // At the bottom, later bars stack upwards above the first.
        QVERIFY(second->geometry().bottom() < first->geometry().top());
    }
    // Resizing the window keeps them at their place.
    window.resize(1000, 700);
    if (position == InfoBarPosition::TopRight) {
        // No events are processed after resize, so the bars must move in direct response to the
        // resize.
        QCOMPARE(first->geometry().right(), 1000 - InfoBarStack::MARGIN - 1);
    } else {
        QCOMPARE(first->geometry().bottom(), 700 - InfoBarStack::MARGIN - 1);
    }
}

// A window that names an area gets every bar there, wherever the bar asked to go; with the
// area hidden, bars go where they ask again.
void TestFluentWidgets::infoBarsGatherOverTheNamedArea()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QWidget(&window);
    tabs->setFixedHeight(80);
    auto *area = new QWidget(&window);
    layout->addWidget(tabs);
    layout->addWidget(area, 1);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Names the area that bars on this window gather over, with Bottom as their position there.
    InfoBarStack::placeWithin(&window, area, InfoBarPosition::Bottom);

    // The first bar gets the default position and the second asks for top left, yet both must land
    // inside the area.
    InfoBar *first =
        InfoBar::success(QStringLiteral("Finished"), QStringLiteral("All tasks completed successfully."), &window, -1);
    InfoBar *second = InfoBar::error(QStringLiteral("Error"), QStringLiteral("2 tasks failed. Check logs."), &window,
                                     -1, InfoBarPosition::TopLeft);
    const QRect within = area->geometry();
    for (const InfoBar *bar : {first, second}) {
        QVERIFY(within.contains(bar->geometry()));
        QVERIFY(!bar->geometry().intersects(tabs->geometry()));
    }
    // The first bar's bottom sits MARGIN above the area's bottom edge, and the second stacks above
    // it.
    QCOMPARE(first->geometry().bottom(), within.bottom() - InfoBarStack::MARGIN);
    QVERIFY(second->geometry().bottom() < first->geometry().top());

    // The area grows upwards: the bars follow its bottom.
    tabs->setFixedHeight(40);
    // QTRY because the layout gives the area its new height only after events run.
    QTRY_COMPARE(first->geometry().bottom(), area->geometry().bottom() - InfoBarStack::MARGIN);

    // Once the area is hidden, a new bar with no position lands at the window's top right, MARGIN
    // from both edges.
    area->hide();
    InfoBar *elsewhere = InfoBar::warning(QStringLiteral("Warning"), QString(), &window, -1);
    QCOMPARE(elsewhere->geometry().top(), InfoBarStack::MARGIN);
    QCOMPARE(elsewhere->geometry().right(), window.width() - InfoBarStack::MARGIN - 1);
}

void TestFluentWidgets::splitButtonMenuOpensAtBottomLeft()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *split = new PrimarySplitPushButton(QStringLiteral("Convert All"), &window);
    layout->addWidget(split);
    layout->addStretch(1);
    auto *menu = new RoundMenu(&window);
    menu->addAction(QStringLiteral("Convert & Zip"));
    split->setFlyout(menu);
    window.resize(400, 300);
    window.move(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(split, &PrimarySplitPushButton::clicked);

    // A click on the main part emits clicked and leaves the flyout closed.
    QTest::mouseClick(split->mainPart(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!menu->isVisible());

    // A click on the arrow part opens the menu without emitting clicked.
    QTest::mouseClick(split->arrowPart(), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(clicked.count(), 1);
    // The menu's top-left corner is the button's bottom-left corner in screen coordinates.
    QCOMPARE(menu->pos(), split->mapToGlobal(QPoint(0, split->height())));
    menu->hide();

    // A longer caption widens the button.
    const int before = split->sizeHint().width();
    split->setText(QStringLiteral("Compress All and more"));
    QVERIFY(split->sizeHint().width() > before);
}

void TestFluentWidgets::exclusiveMenuGroupKeepsOneTick()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    RoundMenu menu(&window);
    auto *group = new QActionGroup(&menu);
    group->setExclusive(true);
    QList<QAction *> entries;
    for (const char *text : {"Dark", "Light", "Auto (System)"}) {
        QAction *action = menu.addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        group->addAction(action);
        entries << action;
    }
    // The third entry starts ticked.
    entries.at(2)->setChecked(true);
    // Opens the menu at a fixed screen point and clicks at the centre of the action's row. The
    // menu must close itself after the choice.
    const auto choose = [&menu](QAction *action) {
        menu.popup(QPoint(60, 60));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        QTRY_VERIFY(!menu.isVisible());
    };
    const auto ticks = [&entries] {
        // Counts ticked entries; with an exclusive group the result must stay at 1.
        return std::count_if(entries.cbegin(), entries.cend(), [](const QAction *a) { return a->isChecked(); });
    };
    choose(entries.at(0));
    QVERIFY(entries.at(0)->isChecked());
    QCOMPARE(ticks(), 1);
    choose(entries.at(0));  // choosing the ticked entry again keeps its tick
    QVERIFY(entries.at(0)->isChecked());
    QCOMPARE(ticks(), 1);
    choose(entries.at(1));
    QVERIFY(entries.at(1)->isChecked());
    QCOMPARE(ticks(), 1);
}

void TestFluentWidgets::comboBoxShowsPlaceholderUntilChosen()
{
    QWidget window;
    auto *combo = new ComboBox(&window);
    combo->setPlaceholderText(QStringLiteral("Sort"));
    combo->addItems({QStringLiteral("Name (A-Z)"), QStringLiteral("Size"), QStringLiteral("Status")});
    window.show();
    // With a placeholder, adding items leaves the index at -1, and the accessible name is the
    // placeholder.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->accessibleName(), QStringLiteral("Sort"));
    combo->setCurrentIndex(1);
    QCOMPARE(combo->currentText(), QStringLiteral("Size"));
}

void TestFluentWidgets::sliderJumpsToPress()
{
    QWidget window;
    auto *slider = new Slider(Qt::Horizontal, &window);
    slider->setRange(10, 100);
    slider->setValue(80);
    slider->setGeometry(0, 0, 220, 24);
    window.show();
    QSignalSpy moved(slider, &QSlider::valueChanged);
    // The range is 10 to 100 over a rail from x=10 to x=210. A click at x=10 gives the minimum.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(10, 12));  // the very start of the rail
    QCOMPARE(slider->value(), 10);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(110, 12));
    // x=110 is halfway along the 200-pixel rail, so the value is 10 + 0.5 x 90 = 55, set on the
    // press alone.
    QCOMPARE(slider->value(), 55);
    QTest::mouseMove(slider, QPoint(210, 12));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(210, 12));
    QCOMPARE(slider->value(), 100);
    // Points past the rail's end clamp to the maximum.
    QCOMPARE(slider->valueAt(QPoint(500, 12)), 100);
    // Three changes: 80 to 10, 10 to 55, and 55 to 100.
    QCOMPARE(moved.count(), 3);
}

void TestFluentWidgets::sliderTellsItsValueAsText()
{
    QWidget window;
    auto *slider = new Slider(Qt::Horizontal, &window);
    slider->setRange(0, 100);
    slider->setValue(60);
    window.show();
    QCOMPARE(slider->valueText(), QStringLiteral("60"));
    // The suffix is set after the plain value is checked, so the accessible value text reads 60%.
    slider->setValueSuffix(QStringLiteral("%"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("60%"));
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->currentValue().toInt(), 60);
    QCOMPARE(value->maximumValue().toInt(), 100);
    // A screen reader moving the slider moves it, and hears the new value.
    value->setCurrentValue(35);
    QCOMPARE(slider->value(), 35);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("35%"));
}

void TestFluentWidgets::keyboardFocusShowsTheRing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("drop-down list") << "combo";
    QTest::newRow("slider") << "slider";
}

// The ring shows when the focus came by Tab, and not when a click put it there.
void TestFluentWidgets::keyboardFocusShowsTheRing()
{
    QFETCH(QString, kind);
    QWidget window;
    // A combo box placed before the control gives the focus somewhere to leave from.
    auto *before = new ComboBox(&window);
    QWidget *control = nullptr;
    if (kind == QLatin1String("combo")) {
        auto *combo = new ComboBox(&window);
        combo->addItems({QStringLiteral("MP4"), QStringLiteral("MKV")});
        control = combo;
    } else {
        auto *slider = new Slider(Qt::Horizontal, &window);
        slider->setValue(40);
        control = slider;
    }
    before->setGeometry(0, 0, 120, 32);
    control->setGeometry(0, 50, 160, control->sizeHint().height());
    window.resize(200, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Focus is moved away before each setFocus, so the control's focus-in carries the reason under
    // check.
    before->setFocus(Qt::OtherFocusReason);
    const QImage resting = control->grab().toImage();
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasFocus());
    // Focus given by a mouse must paint exactly like no focus.
    QCOMPARE(control->grab().toImage(), resting);
    before->setFocus(Qt::OtherFocusReason);
    control->setFocus(Qt::TabFocusReason);
    // Focus given by Tab must paint differently, showing the ring.
    QVERIFY(control->grab().toImage() != resting);
}

void TestFluentWidgets::spinBoxStepButtons()
{
    QWidget window;
    auto *spin = new SpinBox(&window);
    spin->setRange(8, 512);
    spin->setValue(72);
    spin->resize(spin->sizeHint());
    window.show();
    // The style computes the up and down button rectangles from an option filled from the spin
    // box; the clicks land at their centres.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    const QRect down = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
    QVERIFY(!up.intersects(down));
    QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
    // One click up steps by 1 from 72 to 73; the two clicks down then give 71.
    QCOMPARE(spin->value(), 73);
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QTest::mouseClick(spin, Qt::LeftButton, {}, down.center());
    QCOMPARE(spin->value(), 71);
}

void TestFluentWidgets::wheelGlidesBySteps()
{
    // Three lines per notch with a single step of 30, so one 120-unit notch moves 3 x 30 = 90
    // pixels.
    QApplication::setWheelScrollLines(3);
    // A top-level scroll area showing 2000-pixel-tall content in a view 300 high.
    SmoothScrollArea area(nullptr);
    auto *content = new QWidget;
    content->setFixedSize(200, 2000);
    area.setWidget(content);
    area.resize(220, 300);
    area.verticalScrollBar()->setSingleStep(30);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const auto turn = [&area](int angle) {
        const QPointF at(50, 50);
        // An angle delta of -120 on y is one notch down; the pixel delta is left empty.
        QWheelEvent wheel(at, area.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area.viewport(), &wheel);
    };
    turn(-120);
    // verticalTarget is where the glide will end, set at once; the scroll bar reaches it over
    // time.
    QCOMPARE(area.verticalTarget(), 90);
    turn(-120);  // a second notch during the glide adds to where it was going
    QCOMPARE(area.verticalTarget(), 180);
    // QTRY waits for the glide to reach the target.
    QTRY_COMPARE(area.verticalScrollBar()->value(), 180);
    // +12000 is 100 notches up, 9000 pixels, far past the top, so the glide stops at 0.
    turn(120 * 100);  // far past the top stops at the top
    QTRY_COMPARE(area.verticalScrollBar()->value(), 0);
}

void TestFluentWidgets::messageBoxWithoutCancel()
{
    MessageBox box(QStringLiteral("Error Log"), QStringLiteral("FFmpeg Error: Conversion failed!"), nullptr);
    box.setCancelButtonHidden(true);
    // exec blocks in its own event loop, so the checks and the click are queued on a zero timer
    // that fires inside that loop.
    QTimer::singleShot(0, &box, [&box] {
        QVERIFY(box.isVisible());
        QVERIFY(box.cancelButton()->isHidden());
        QTest::mouseClick(box.yesButton(), Qt::LeftButton);
    });
    // The yes button accepts the box.
    QCOMPARE(box.exec(), static_cast<int>(QDialog::Accepted));

    MessageBox asked(QStringLiteral("Title"), QStringLiteral("Text"), nullptr);
    // Escape rejects the box.
    QTimer::singleShot(0, &asked, [&asked] { QTest::keyClick(&asked, Qt::Key_Escape); });
    QCOMPARE(asked.exec(), static_cast<int>(QDialog::Rejected));
}

void TestFluentWidgets::colorDialogGivesChosenColour()
{
    ColorDialog dialog(QColor(0x00, 0x78, 0xd4), QStringLiteral("Change Accent Color..."), nullptr);
    QCOMPARE(dialog.color(), QColor(0x00, 0x78, 0xd4));
    // The hex field shows the starting colour as upper-case hex after a #.
    QCOMPARE(dialog.hexEdit()->text(), QStringLiteral("#0078D4"));
    QSignalSpy changed(&dialog, &ColorDialog::colorChanged);
    QTimer::singleShot(0, &dialog, [&dialog] {
        // Everything is selected first so the typed text replaces the field's content.
        dialog.hexEdit()->selectAll();
        QTest::keyClicks(dialog.hexEdit(), QStringLiteral("#aa5500"));
        QTest::mouseClick(dialog.yesButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), static_cast<int>(QDialog::Accepted));
    // After accept, the typed colour is the dialog's colour, and colorChanged fired at least once
    // along the way.
    QCOMPARE(dialog.color(), QColor(0xaa, 0x55, 0x00));
    QVERIFY(changed.count() >= 1);

    ColorDialog cancelled(QColor(0x11, 0x22, 0x33), QString(), nullptr);
    // The cancel button rejects the dialog.
    QTimer::singleShot(0, &cancelled, [&cancelled] { QTest::mouseClick(cancelled.cancelButton(), Qt::LeftButton); });
    QCOMPARE(cancelled.exec(), static_cast<int>(QDialog::Rejected));
}

VELMORA_TEST_MAIN(TestFluentWidgets)
#include "tst_fluentwidgets.moc"
