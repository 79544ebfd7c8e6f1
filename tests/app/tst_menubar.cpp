/*
 * Checks build_menubar, which returns a MenuBarRow holding a row widget and its five buttons,
 * built for a language, an optional earlier row to replace and a set of callbacks. Tests read the
 * buttons' texts, icons and menus directly: theme entries are ticked from the stored theme,
 * language entries from the language passed in, and a ticked entry shows the Accept icon instead
 * of its own. Entries and buttons report through MenuBarActions, and passing the earlier row lets
 * a rebuild delete it so one row stays. Settings are isolated once and cleared before each test.
 */
#include "fluent/icons.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "settingsstore/settingsstore.h"
#include "app/menubar.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;

namespace {

// Compares icons by theme name, which tells which fluent icon an entry carries without comparing
// pixmaps.
QString icon_role(const QAction *action)
{
    return action->icon().name();
}

// Drops separators so the indexes used in the tests count only entries a user can choose.
QList<QAction *> entries(const QMenu *menu)
{
    QList<QAction *> out;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            out << action;
        }
    }
    return out;
}

}  // namespace

class TestMenuBar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::isolateSettings(); }
    void init() { testing::clearSettings(); }
    void rowHoldsFiveNamedButtons();
    void themeTickFollowsStore_data();
    void themeTickFollowsStore();
    void languageTickFollowsCurrentLanguage_data();
    void languageTickFollowsCurrentLanguage();
    void entriesCallTheWindow();
    void rebuildLeavesOneRow();
    void menusOpenFromTheKeyboard();
    void presetsMenuIsFilledEachTimeItOpens();
};

void TestMenuBar::rowHoldsFiveNamedButtons()
{
    QWidget window;
    // No earlier row and empty actions: only builds the row, with French texts.
    const MenuBarRow built = build_menubar(&window, QStringLiteral("fr"), nullptr, {});
    QCOMPARE(built.row->objectName(), QStringLiteral("menuBarRow"));
    // The row's height is fixed at 40 px.
    QCOMPARE(built.row->height(), 40);
    QCOMPARE(built.theme_btn->text(), QStringLiteral("Thème"));
    QCOMPARE(built.lang_btn->text(), QStringLiteral("Langue"));
    QCOMPARE(built.theme_btn->icon().name(), fluent::iconName(fluent::FluentIcon::Palette));
    QCOMPARE(built.lang_btn->icon().name(), fluent::iconName(fluent::FluentIcon::Language));
    QCOMPARE(built.logs_btn->toolTip(), QStringLiteral("Exporter les journaux d'erreurs"));
    QCOMPARE(built.logs_btn->accessibleName(), QStringLiteral("Exporter les journaux d'erreurs"));
    QCOMPARE(built.settings_btn->toolTip(), QStringLiteral("Options"));
    QCOMPARE(built.presets_btn->text(), QStringLiteral("Préréglages"));
    // Each of the five buttons sits directly in the row, has a screen-reader name and takes focus
    // with Tab.
    for (QWidget *button : {static_cast<QWidget *>(built.theme_btn), static_cast<QWidget *>(built.lang_btn),
                            static_cast<QWidget *>(built.presets_btn), static_cast<QWidget *>(built.logs_btn),
                            static_cast<QWidget *>(built.settings_btn)}) {
        QCOMPARE(button->parentWidget(), built.row);
        QVERIFY(!button->accessibleName().isEmpty());
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }
    const QList<QAction *> theme = entries(built.theme_btn->menu());
    // Three tickable theme choices, then the two accent entries, which carry the Palette and Sync
    // icons.
    QCOMPARE(theme.size(), 5);
    QCOMPARE(icon_role(theme[3]), fluent::iconName(fluent::FluentIcon::Palette));
    QCOMPARE(icon_role(theme[4]), fluent::iconName(fluent::FluentIcon::Sync));
}

void TestMenuBar::themeTickFollowsStore_data()
{
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<int>("ticked");  // -1: none
    // Nothing stored ticks entry 2, Auto (System); an unknown stored text ticks none.
    QTest::newRow("nothing stored") << "" << 2;
    QTest::newRow("dark") << "dark" << 0;
    QTest::newRow("light") << "light" << 1;
    QTest::newRow("unknown text") << "sepia" << -1;
}

void TestMenuBar::themeTickFollowsStore()
{
    QFETCH(QString, stored);
    QFETCH(int, ticked);
    // An empty row leaves the key unset rather than storing empty text.
    if (!stored.isEmpty()) {
        SettingsStore::set_text(SettingKey::Theme, stored);
    }
    QWidget window;
    const MenuBarRow built = build_menubar(&window, QStringLiteral("en"), nullptr, {});
    const QList<QAction *> theme = entries(built.theme_btn->menu());
    QCOMPARE(theme[0]->text(), QStringLiteral("Dark"));
    QCOMPARE(theme[2]->text(), QStringLiteral("Auto (System)"));
    // The icon each theme entry shows while unticked; the ticked one shows Accept in its place.
    const fluent::FluentIcon own[] = {fluent::FluentIcon::QuietHours, fluent::FluentIcon::Brightness,
                                      fluent::FluentIcon::Brightness};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(theme[i]->isCheckable());
        QCOMPARE(theme[i]->isChecked(), i == ticked);
        QCOMPARE(icon_role(theme[i]), fluent::iconName(i == ticked ? fluent::FluentIcon::Accept : own[i]));
    }
    // The first accent entry is a plain action, not a tick option.
    QVERIFY(!theme[3]->isCheckable());
}

void TestMenuBar::languageTickFollowsCurrentLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("ticked");
    QTest::newRow("English") << "en" << 0;
    QTest::newRow("Russian") << "ru" << 5;
    // A code outside the catalogue builds the menu with nothing ticked.
    QTest::newRow("not in the catalogue") << "de" << -1;
}

void TestMenuBar::languageTickFollowsCurrentLanguage()
{
    QFETCH(QString, lang);
    QFETCH(int, ticked);
    QWidget window;
    const MenuBarRow built = build_menubar(&window, lang, nullptr, {});
    const QList<QAction *> languages = entries(built.lang_btn->menu());
    QStringList labels;
    for (int i = 0; i < languages.size(); ++i) {
        labels << languages[i]->text();
        QCOMPARE(languages[i]->isChecked(), i == ticked);
        QCOMPARE(icon_role(languages[i]),
                 fluent::iconName(i == ticked ? fluent::FluentIcon::Accept : fluent::FluentIcon::Globe));
    }
    // Labels are each language's own name and keep this order whatever the current language is.
    QCOMPARE(labels, (QStringList {"English", "Türkçe", "Français", "Español", "Italiano", "Русский"}));
}

void TestMenuBar::entriesCallTheWindow()
{
    QStringList calls;
    MenuBarActions actions;
    // Each callback appends to one list, so the final comparison checks both which entries fired
    // and in what order.
    actions.set_theme = [&](const QString &mode) { calls << QStringLiteral("theme:") + mode; };
    actions.change_accent_color = [&] { calls << QStringLiteral("accent"); };
    actions.reset_accent_color = [&] { calls << QStringLiteral("reset"); };
    actions.set_lang = [&](const QString &code) { calls << QStringLiteral("lang:") + code; };
    actions.export_logs = [&] { calls << QStringLiteral("logs"); };
    actions.toggle_settings_panel = [&] { calls << QStringLiteral("settings"); };
    QWidget window;
    const MenuBarRow built = build_menubar(&window, QStringLiteral("en"), nullptr, actions);
    const QList<QAction *> theme = entries(built.theme_btn->menu());
    theme[0]->trigger();
    // Ticks are exclusive: choosing Dark unticks the entry that was ticked.
    QVERIFY(theme[0]->isChecked());
    QVERIFY(!theme[2]->isChecked());
    // Triggers Light, Auto, and the two accent entries in menu order.
    for (QAction *action : theme.mid(1)) {
        action->trigger();
    }
    // Entry 1 is Türkçe, recorded as lang:tr.
    entries(built.lang_btn->menu())[1]->trigger();
    // The current language chosen again still asks for the switch.
    entries(built.lang_btn->menu())[0]->trigger();
    built.logs_btn->click();
    built.settings_btn->click();
    QCOMPARE(calls,
             (QStringList {"theme:dark", "theme:light", "theme:auto", "accent", "reset", "lang:tr", "lang:en", "logs",
                           "settings"}));
}

void TestMenuBar::rebuildLeavesOneRow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    MenuBarRow built = build_menubar(&window, QStringLiteral("en"), nullptr, {});
    // Rows go in at the top, as on the window's own page layout.
    layout->insertWidget(0, built.row);
    for (const char *lang : {"tr", "it"}) {
        // A QPointer turns null once its object is deleted, so the checks below show whether the
        // old row and its menu are gone.
        QPointer<QWidget> old_row = built.row;
        QPointer<QMenu> old_menu = built.theme_btn->menu();
        // The current row is passed as the one to replace; it is removed by deferred deletion,
        // which the flush below carries out.
        built = build_menubar(&window, QString::fromLatin1(lang), built.row, {});
        layout->insertWidget(0, built.row);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old_row.isNull());
        QVERIFY(old_menu.isNull());  // the menus go with their row
    }
    QCOMPARE(window.findChildren<QWidget *>(QStringLiteral("menuBarRow")).size(), 1);
    // The layout drops a deleted widget's item, so only the new row is left.
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), built.row);
    QCOMPARE(built.lang_btn->text(), QStringLiteral("Lingua"));
}

void TestMenuBar::menusOpenFromTheKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const MenuBarRow built = build_menubar(&window, QStringLiteral("en"), nullptr, {});
    layout->addWidget(built.row);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both Down and Return on the focused dropdown button must open its menu.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
        built.lang_btn->setFocus();
        QTest::keyClick(built.lang_btn, key);
        QTRY_VERIFY(built.lang_btn->menu()->isVisible());
        built.lang_btn->menu()->close();
    }
}

void TestMenuBar::presetsMenuIsFilledEachTimeItOpens()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    MenuBarActions actions;
    int fills = 0;
    // The callback counts its calls and clears and refills the menu, so each opening shows a new
    // first entry.
    actions.fill_presets_menu = [&fills](QMenu *menu) {
        ++fills;
        menu->clear();
        menu->addAction(QStringLiteral("entry %1").arg(fills));
    };
    const MenuBarRow built = build_menubar(&window, QStringLiteral("en"), nullptr, actions);
    layout->addWidget(built.row);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(built.presets_btn->text(), QStringLiteral("Presets"));
    // Two openings must give two fills, so the menu is filled each time it shows rather than once
    // at build time.
    for (int round = 1; round <= 2; ++round) {
        built.presets_btn->setFocus();
        QTest::keyClick(built.presets_btn, Qt::Key_Down);
        QTRY_VERIFY(built.presets_btn->menu()->isVisible());
        QCOMPARE(fills, round);
        QCOMPARE(built.presets_btn->menu()->actions().constFirst()->text(), QStringLiteral("entry %1").arg(round));
        built.presets_btn->menu()->close();
    }
}

VELMORA_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
