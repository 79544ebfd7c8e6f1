#include "app/pageswitcher.h"
#include "settings/settingspage.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "translations/translations.h"

#include <QAbstractButton>
#include <QAnimationDriver>
#include <QGraphicsOpacityEffect>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace velmora;

namespace {

Translator english()
{
    return [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); };
}

SettingsPageHooks noGpu()
{
    SettingsPageHooks hooks;
    hooks.ask_discrete_gpu = [](QObject *, std::function<void(bool)> done) { done(false); };
    hooks.toggle_context_menu = [](bool) { return true; };
    return hooks;
}

// Moves every animation of the thread by hand while it lives, so a test can stop a page switch
// at a chosen moment however slowly the machine runs: real time moves none of them meanwhile.
// Make it before the animated widgets, so that they are gone when it goes.
class ManualAnimationClock final : public QAnimationDriver
{
public:
    ManualAnimationClock()
    {
        settle();  // animations of earlier tests let go of the clock in use
        install();
    }

    ~ManualAnimationClock() override { settle(); }  // the base class uninstalls it

    // Moves all running animations on by ms.
    void advanceBy(int ms)
    {
        settle();
        _elapsed_ms += ms;
        advance();
    }

    qint64 elapsed() const override { return _elapsed_ms; }

protected:
    // The animation system counts from the moment it starts the clock.
    void start() override
    {
        _elapsed_ms = 0;
        QAnimationDriver::start();
    }

private:
    // Animations started or ended since the last call take their place: either takes two
    // queued calls, and the first to begin starts the clock, the last to end stops it.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    qint64 _elapsed_ms = 0;
};

}  // namespace

// The slide and fade between the main page and the settings page.
class TestPageSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::isolateSettings(); }
    void pageSwitchSlidesAndFades();
    void secondSwitchDuringAnimationIgnored();
    void pageRebuiltDuringSwitch();
};

void TestPageSwitcher::pageSwitchSlidesAndFades()
{
    QStackedWidget stack;
    stack.resize(1100, 700);
    auto *main_page = new QWidget(&stack);
    stack.addWidget(main_page);
    int back_clicks = 0;
    SettingsPageHooks hooks = noGpu();
    PageSwitcher switcher(&stack, nullptr);
    hooks.toggle_page = [&] {
        ++back_clicks;
        switcher.toggle_settings_panel();
    };
    QWidget *settings_page = build_settings_panel(english(), hooks, &stack);
    stack.addWidget(settings_page);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QSignalSpy switched(&switcher, &PageSwitcher::switched);

    switcher.toggle_settings_panel();
    // Opening: the settings page starts 1100 / 8 = 137 px to the right, invisible, on top;
    // the index changes only at the end.
    QVERIFY(switcher.is_switching());
    QCOMPARE(stack.currentIndex(), 0);
    QCOMPARE(settings_page->pos(), QPoint(137, 0));
    QVERIFY(settings_page->isVisible());
    auto *fade_in = qobject_cast<QGraphicsOpacityEffect *>(settings_page->graphicsEffect());
    QVERIFY(fade_in);
    QCOMPARE(fade_in->opacity(), 0.0);
    QVERIFY(main_page->graphicsEffect());
    QTRY_VERIFY(main_page->pos().x() < 0);  // the main page leaves to the left first
    QTRY_COMPARE(switched.size(), 1);
    QCOMPARE(switched.first().first().toInt(), 1);
    QCOMPARE(stack.currentIndex(), 1);
    for (QWidget *page : {main_page, settings_page}) {
        QCOMPARE(page->pos(), QPoint(0, 0));
        QVERIFY(!page->graphicsEffect());
    }

    // Closing with the page's back button mirrors it.
    settings_page->findChild<QAbstractButton *>(QStringLiteral("settingsBack"))->click();
    QCOMPARE(back_clicks, 1);
    QCOMPARE(main_page->pos(), QPoint(-137, 0));
    QTRY_VERIFY(settings_page->pos().x() > 0);
    QTRY_COMPARE(switched.size(), 2);
    QCOMPARE(stack.currentIndex(), 0);
    QCOMPARE(settings_page->pos(), QPoint(0, 0));
    QVERIFY(!settings_page->graphicsEffect());
}

void TestPageSwitcher::secondSwitchDuringAnimationIgnored()
{
    ManualAnimationClock clock;
    QStackedWidget stack;
    stack.resize(800, 600);
    stack.addWidget(new QWidget(&stack));
    stack.addWidget(new QWidget(&stack));
    stack.show();
    PageSwitcher switcher(&stack, nullptr);
    QSignalSpy switched(&switcher, &PageSwitcher::switched);

    switcher.toggle_settings_panel();
    clock.advanceBy(PageSwitcher::OUT_MS + 20);
    // The settings page is sliding in from 800 / 8 = 100 px.
    QVERIFY(switcher.is_switching());
    QVERIFY(stack.widget(1)->pos().x() > 0 && stack.widget(1)->pos().x() < 100);
    switcher.toggle_settings_panel();
    clock.advanceBy(PageSwitcher::IN_MS);
    QTRY_COMPARE(switched.size(), 1);
    clock.advanceBy(PageSwitcher::OUT_MS + PageSwitcher::IN_MS + 100);
    QCOMPARE(switched.size(), 1);
    QCOMPARE(stack.currentIndex(), 1);
    QVERIFY(!stack.widget(0)->graphicsEffect());
    QVERIFY(!stack.widget(1)->graphicsEffect());

    // Once it has ended, the next request switches back.
    switcher.toggle_settings_panel();
    clock.advanceBy(PageSwitcher::OUT_MS + PageSwitcher::IN_MS);
    QTRY_COMPARE(stack.currentIndex(), 0);
}

void TestPageSwitcher::pageRebuiltDuringSwitch()
{
    ManualAnimationClock clock;
    QStackedWidget stack;
    stack.resize(800, 600);
    stack.addWidget(new QWidget(&stack));
    stack.addWidget(new QWidget(&stack));
    stack.show();
    PageSwitcher switcher(&stack, nullptr);
    switcher.toggle_settings_panel();
    clock.advanceBy(PageSwitcher::OUT_MS + 20);
    QVERIFY(switcher.is_switching());

    // What a theme change does: the settings page is replaced while it slides in.
    QWidget *old_page = stack.widget(1);
    stack.removeWidget(old_page);
    old_page->deleteLater();
    auto *rebuilt = new QWidget(&stack);
    stack.insertWidget(1, rebuilt);

    clock.advanceBy(PageSwitcher::IN_MS);
    QTRY_VERIFY(!switcher.is_switching());
    QCOMPARE(stack.currentIndex(), 1);
    QCOMPARE(stack.currentWidget(), rebuilt);
    QCOMPARE(rebuilt->pos(), QPoint(0, 0));
    switcher.toggle_settings_panel();
    clock.advanceBy(PageSwitcher::OUT_MS + PageSwitcher::IN_MS);
    QTRY_COMPARE(stack.currentIndex(), 0);
}

VELMORA_TEST_MAIN(TestPageSwitcher)
#include "tst_pageswitcher.moc"
