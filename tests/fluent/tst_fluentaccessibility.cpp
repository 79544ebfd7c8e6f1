// Every control can be found by name and pressed through the accessibility interface, as
// screen readers and automated checks of the window do.
#include "gallery/gallerywindow.h"
#include "support/testmain.h"

#include "fluent/icons.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "fluent/pushbutton.h"
#include "fluent/transparenttoolbutton.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora::fluent;

// Each slot builds its own widgets on the stack, so no state carries from one check to the next.
class TestFluentAccessibility final : public QObject
{
    Q_OBJECT

private slots:
    void everyGalleryControlHasAName();
    void iconOnlyButtonsNamedByTooltipOrIcon();
    void explicitNameIsKept();
    void buttonsCanBePressed();
    void tabsAreOneGroupChosenByTheirActions_data();
    void tabsAreOneGroupChosenByTheirActions();
};

namespace {

// Returns an empty string when the widget has no accessibility interface, so a missing interface
// fails the name check just as an empty name does.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// A line edit whose parent is a spin box is left out, because it is part of the spin box and the
// spin box is counted on its own.
bool isControl(QWidget *widget)
{
    return qobject_cast<QAbstractButton *>(widget) != nullptr || qobject_cast<QComboBox *>(widget) != nullptr
        || qobject_cast<QAbstractSlider *>(widget) != nullptr || qobject_cast<QAbstractSpinBox *>(widget) != nullptr
        || qobject_cast<QProgressBar *>(widget) != nullptr
        || (qobject_cast<QLineEdit *>(widget) != nullptr
            && qobject_cast<QAbstractSpinBox *>(widget->parent()) == nullptr);
}

}  // namespace

void TestFluentAccessibility::everyGalleryControlHasAName()
{
    gallery::GalleryWindow window;
    window.show();
    window.showInfoBars();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int controls = 0;
    // findChildren searches recursively, so controls nested inside the cards are included.
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo is checked against the window, so a control hidden through any ancestor is
        // skipped.
        if (!isControl(widget) || !widget->isVisibleTo(&window)) {
            continue;
        }
        ++controls;
        // The name is trimmed first, so a name made only of whitespace counts as missing.
        QVERIFY2(!accessibleName(widget).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name")
                                .arg(QString::fromLatin1(widget->metaObject()->className()))));
    }
    // The floor on the count stops the loop from passing just because nothing matched isControl.
    QVERIFY(controls > 30);
}

void TestFluentAccessibility::iconOnlyButtonsNamedByTooltipOrIcon()
{
    QWidget window;
    auto *remove = new TransparentToolButton(FluentIcon::Delete, &window);
    auto *options = new TransparentToolButton(FluentIcon::Settings, &window);
    options->setToolTip(QStringLiteral("Options"));
    window.show();
    // With no tooltip the name is the icon's name. Once a tooltip is set it takes over, and later
    // tooltip changes show through at once.
    QCOMPARE(accessibleName(remove), iconName(FluentIcon::Delete));
    QCOMPARE(accessibleName(options), QStringLiteral("Options"));
    options->setToolTip(QStringLiteral("Optionen"));  // a language change
    QCOMPARE(accessibleName(options), QStringLiteral("Optionen"));
}

void TestFluentAccessibility::explicitNameIsKept()
{
    QWidget window;
    auto *button = new PushButton(QStringLiteral("Convert"), &window);
    window.show();
    QCOMPARE(accessibleName(button), QStringLiteral("Convert"));
    button->setAccessibleName(QStringLiteral("Convert holiday.mp4"));
    // Changing the text and forcing a repaint must not replace a name the caller set explicitly.
    button->setText(QStringLiteral("..."));
    button->repaint();
    QCOMPARE(accessibleName(button), QStringLiteral("Convert holiday.mp4"));
}

void TestFluentAccessibility::buttonsCanBePressed()
{
    QWidget window;
    auto *button = new TransparentToolButton(FluentIcon::Copy, &window);
    button->setToolTip(QStringLiteral("Apply first file's settings to all files"));
    window.show();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface != nullptr && iface->actionInterface() != nullptr);
    // A press through the action interface must emit clicked exactly once, as a mouse click would.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

void TestFluentAccessibility::tabsAreOneGroupChosenByTheirActions_data()
{
    QTest::addColumn<QString>("action");
    // Both rows run the same checks, so press and toggle must choose a tab alike.
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

// A screen reader sees a tab list whose one selected tab is the current one; either action
// on another tab makes it current at once, on the current tab it changes nothing.
void TestFluentAccessibility::tabsAreOneGroupChosenByTheirActions()
{
    QFETCH(QString, action);
    QWidget window;
    auto *pivot = new Pivot(&window);
    for (const char *key : {"convert", "compress", "split"}) {
        pivot->addItem(QString::fromLatin1(key), QString::fromLatin1(key).toUpper());
    }
    window.show();
    QSignalSpy chosen(pivot, &Pivot::currentItemChanged);
    QCOMPARE(QAccessible::queryAccessibleInterface(pivot)->role(), QAccessible::PageTabList);

    // Collects the route keys of tabs reported as either selected or checked. Each step below
    // expects exactly one key.
    const auto selected = [pivot] {
        QStringList keys;
        for (PivotItem *item : pivot->items()) {
            QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(item);
            if (tab->state().selected || tab->state().checked) {
                keys << item->routeKey();
            }
        }
        return keys;
    };
    // compress is chosen twice: first it becomes current, then the action hits the tab that is
    // already current. Together with split that makes two changes, hence the count of 2 at the
    // end.
    for (const char *key : {"compress", "compress", "split"}) {
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(pivot->item(QString::fromLatin1(key)));
        QCOMPARE(tab->role(), QAccessible::PageTab);
        // A tab's accessible name is its text, here the upper-cased key.
        QCOMPARE(tab->text(QAccessible::Name), QString::fromLatin1(key).toUpper());
        QVERIFY(tab->actionInterface()->actionNames().contains(action));
        tab->actionInterface()->doAction(action);
        QCOMPARE(pivot->currentRouteKey(), QString::fromLatin1(key));
        QCOMPARE(selected(), QStringList {QString::fromLatin1(key)});
    }
    QCOMPARE(chosen.count(), 2);
}

VELMORA_TEST_MAIN(TestFluentAccessibility)
#include "tst_fluentaccessibility.moc"
