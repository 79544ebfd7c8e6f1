// The main window at its narrowest and at its usual width, in every language and mode: no
// control of a bar is cut or covers another; where the window opens on a screen; where
// messages appear.
#include "app/converterui.h"
#include "app/mainpage.h"
#include "app/windowsize.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/primarysplitpushbutton.h"
#include "app/filelist.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "support/testmain.h"
#include "support/windowenv.h"
#include "translations/translations.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <memory>
#include <optional>

using namespace velmora;

// Lets the geometry tables carry "no saved geometry" and "not parseable" as an empty optional.
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestWindowLayout final : public QObject
{
    Q_OBJECT

private slots:
    // One shown window serves every test and row; nothing is rebuilt between rows.
    void initTestCase();
    void cleanupTestCase();
    void barsKeepEveryControlWhole_data();
    void barsKeepEveryControlWhole();
    void joinBarWrapsOnlyWhenShort();
    void windowGeometryFitsTheScreen_data();
    void windowGeometryFitsTheScreen();
    void messagesStayOverTheList_data();
    void messagesStayOverTheList();
    void rowsFitTheNarrowestWindow_data();
    void rowsFitTheNarrowestWindow();
    void storedGeometryText_data();
    void storedGeometryText();
    void windowKeepsItsSizeAcrossRuns();

private:
    testing::RecordedServices _services;
    std::unique_ptr<ConverterUI> _window;
};

namespace {

constexpr int NARROWEST = 0;  // stands for the window's minimum width in the tables

// Labels, buttons, combo boxes, line edits and sliders count as single controls whose insides are
// not checked.
bool is_control(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) != nullptr || qobject_cast<const QAbstractButton *>(widget) != nullptr
        || qobject_cast<const QComboBox *>(widget) != nullptr || qobject_cast<const QLineEdit *>(widget) != nullptr
        || qobject_cast<const QAbstractSlider *>(widget) != nullptr;
}

// The shown controls of a bar, however deep in its groups; a control's own parts (a search
// field's buttons) count as the control.
void collect_controls(QWidget *parent, QList<QWidget *> &controls)
{
    // Recursion stops at a control, so a control's parts are never checked against the control
    // itself. Hidden widgets and separate top-level windows are skipped.
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget == nullptr || widget->isWindow() || !widget->isVisible()) {
            continue;
        }
        if (is_control(widget)) {
            controls << widget;
        } else {
            collect_controls(widget, controls);
        }
    }
}

// Gives class name plus quoted text, or the accessible name when there is no text, for failure
// messages.
QString name_of(const QWidget *widget)
{
    const QString text = widget->property("text").toString();
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('"')
        + (text.isEmpty() ? widget->accessibleName() : text) + QLatin1Char('"');
}

// Lays the window out at the given width now, as a resize by the user would.
void lay_out_at(ConverterUI &window, int width)
{
    // The height is held at 700 so only the width varies. Each of the three passes flushes layout
    // requests posted by the previous activation, for example when a bar wraps and changes height.
    window.resize(width, 700);
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.layout()->activate();
        QCoreApplication::processEvents();
    }
}

// Every problem of one bar: controls narrower than they need, past the bar's edges, or
// covering one another.
QStringList bar_problems(QWidget *bar)
{
    QList<QWidget *> controls;
    collect_controls(bar, controls);
    QStringList problems;
    QList<QRect> places;
    for (QWidget *control : std::as_const(controls)) {
        // A control counts as cut when it is narrower than both its minimum size hint and its
        // explicit minimum width allow.
        const int needed = std::max(control->minimumSizeHint().width(), control->minimumWidth());
        if (control->width() < needed) {
            problems
                << QStringLiteral("%1 is %2 px wide of %3").arg(name_of(control)).arg(control->width()).arg(needed);
        }
        const QRect place(control->mapTo(bar, QPoint(0, 0)), control->size());
        // QRect::right() is left plus width minus one, so right() equal to the bar's width already
        // lies one pixel outside.
        if (place.left() < 0 || place.right() >= bar->width() || place.top() < 0 || place.bottom() >= bar->height()) {
            problems << QStringLiteral("%1 lies outside its bar").arg(name_of(control));
        }
        places << place;
    }
    // Every pair is checked once, with j starting after i, so one overlap is reported once.
    for (int i = 0; i < places.size(); ++i) {
        for (int j = i + 1; j < places.size(); ++j) {
            if (places.at(i).intersects(places.at(j))) {
                problems << QStringLiteral("%1 covers %2").arg(name_of(controls.at(i)), name_of(controls.at(j)));
            }
        }
    }
    return problems;
}

}  // namespace

void TestWindowLayout::initTestCase()
{
    QVERIFY(testing::isolateWindow());
    testing::resetWindowSettings();
    // One window for every language and mode, as a user switching them meets it.
    _window = std::make_unique<ConverterUI>(_services.window());
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void TestWindowLayout::cleanupTestCase()
{
    _window.reset();
}

// Runs every language in all four modes, at the narrowest width and at 1100. NARROWEST is replaced
// at run time by the window's minimum width, which is only known once the window exists.
void TestWindowLayout::barsKeepEveryControlWhole_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("width");
    for (const Language &language : LANGUAGES()) {
        for (const char *mode : {"convert", "compress", "split", "join"}) {
            for (const int width : {NARROWEST, 1100}) {
                const QString name =
                    QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(language.code), QString::fromLatin1(mode),
                             width == NARROWEST ? QStringLiteral("narrowest") : QString::number(width));
                QTest::newRow(qPrintable(name))
                    << QString::fromLatin1(language.code) << QString::fromLatin1(mode) << width;
            }
        }
    }
}

void TestWindowLayout::barsKeepEveryControlWhole()
{
    QFETCH(QString, lang);
    QFETCH(QString, mode);
    QFETCH(int, width);
    ConverterUI &window = *_window;
    window._set_lang(lang);
    window.main_page()->pivot()->setCurrentItem(mode);
    // Confirms the pivot change reached the window's mode before its layout is judged.
    QCOMPARE(window.mode(), *mode_from_text(mode));
    QVERIFY(window.minimumWidth() >= ConverterUI::MINIMUM_SIZE.width());
    lay_out_at(window, width == NARROWEST ? window.minimumWidth() : width);

    QStringList problems;
    const QList<QWidget *> bars = window.main_page()->bars();
    for (QWidget *bar : bars) {
        // A bar wider than the window would be cut by the window's edge even when its own controls
        // fit inside it.
        if (bar->width() > window.width()) {
            problems << QStringLiteral("a bar is %1 px wide in a %2 px window").arg(bar->width()).arg(window.width());
        }
        problems << bar_problems(bar);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    window._set_lang(QStringLiteral("en"));
}

// The join controls take a line of their own only when the one line has no room for them
// beside a usable output folder field; going back to convert gives the line back.
void TestWindowLayout::joinBarWrapsOnlyWhenShort()
{
    ConverterUI &window = *_window;
    MainPage *page = window.main_page();
    QWidget *field = page->inp_od();
    page->pivot()->setCurrentItem(QStringLiteral("join"));
    lay_out_at(window, window.minimumWidth());
    // At the minimum width in join mode, the join controls start lower than the output folder
    // field, so they have wrapped.
    QVERIFY(page->wm_inp()->mapTo(page, QPoint()).y() > field->mapTo(page, QPoint()).y());
    QVERIFY(field->width() >= field->minimumWidth());
    // The third bar's height when wrapped is the reference the later checks compare against.
    const int two_lines = page->bars().at(2)->height();

    lay_out_at(window, 2000);
    QCOMPARE(page->wm_inp()->mapTo(page, QPoint()).y(), field->mapTo(page, QPoint()).y());
    QVERIFY(page->bars().at(2)->height() < two_lines);

    page->pivot()->setCurrentItem(QStringLiteral("convert"));
    lay_out_at(window, window.minimumWidth());
    QVERIFY(page->bars().at(2)->height() < two_lines);
    const auto middle = [page](const QWidget *widget) {
        return widget->mapTo(page, QPoint()).y() + widget->height() / 2;
    };
    // Back in convert mode the finish-action combo shares the field's line; their vertical centres
    // may differ by at most 1 px of rounding.
    QVERIFY(std::abs(middle(page->finish_action_combo()) - middle(field)) <= 1);
}

void TestWindowLayout::windowGeometryFitsTheScreen_data()
{
    // fitted_window_geometry places the window inside the available area minus the frame
    // allowance; full_hd gives the 1912 × 998 room described below.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<std::optional<QRect>>("saved");
    QTest::addColumn<QRect>("expected");
    // Centring in that room with the usual 1100 × 700: x = 4 + (1912 − 1100) / 2 = 410, y = 38 +
    // (998 − 700) / 2 = 187.
    const QRect full_hd(0, 0, 1920, 1040);
    // Room inside the frame: x 4 to 1915, y 38 to 1035 (1912 × 998).
    QTest::newRow("room for the usual size, centred")
        << full_hd << std::optional<QRect>() << QRect(410, 187, 1100, 700);
    // 1600 × 1000 at 150 % is 1066 × 666, less a 32 px panel.
    QTest::newRow("150 % on 1600x1000 keeps the bottom bar on screen")
        << QRect(0, 32, 1066, 634) << std::optional<QRect>() << QRect(4, 70, 1058, 592);
    // The room is 792 × 558. The width cannot go below 950, so it stays at 950 from the room's
    // left. The usual 700 does not fit, so the height fills all 558 px.
    QTest::newRow("screen below the minimum: the minimum, at the top left")
        << QRect(0, 0, 800, 600) << std::optional<QRect>() << QRect(4, 38, 950, 558);
    QTest::newRow("saved geometry inside the screen is kept")
        << full_hd << std::optional<QRect>(QRect(100, 100, 1200, 800)) << QRect(100, 100, 1200, 800);
    // Kept size, recentred: x = 4 + (1912 − 1200) / 2 = 360, y = 38 + (998 − 800) / 2 = 137.
    QTest::newRow("saved geometry off screen keeps its size, centred")
        << full_hd << std::optional<QRect>(QRect(2500, 100, 1200, 800)) << QRect(360, 137, 1200, 800);
    // At (0, 0) the frame would need x ≥ 4 and y ≥ 38, so the geometry counts as off screen and is
    // centred like the row above.
    QTest::newRow("saved geometry its frame pushes off screen is moved")
        << full_hd << std::optional<QRect>(QRect(0, 0, 1200, 800)) << QRect(360, 137, 1200, 800);
    QTest::newRow("saved size larger than the screen gives the usual size")
        << full_hd << std::optional<QRect>(QRect(0, 0, 2400, 1400)) << QRect(410, 187, 1100, 700);
    // The size grows to the 950 × 550 minimum and is centred instead of kept at (100, 100): x = 4
    // + 481 = 485, y = 38 + 224 = 262.
    QTest::newRow("saved size below the minimum grows to it")
        << full_hd << std::optional<QRect>(QRect(100, 100, 600, 400)) << QRect(485, 262, 950, 550);
}

// Uses the window class's own frame, minimum and preferred sizes, so the table's numbers follow
// those constants.
void TestWindowLayout::windowGeometryFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(std::optional<QRect>, saved);
    QFETCH(QRect, expected);
    WindowFit fit;
    fit.available = available;
    fit.frame = ConverterUI::FRAME_ALLOWANCE;
    fit.minimum = ConverterUI::MINIMUM_SIZE;
    fit.preferred = ConverterUI::PREFERRED_SIZE;
    fit.saved = saved;
    QCOMPARE(fitted_window_geometry(fit), expected);
}

void TestWindowLayout::messagesStayOverTheList_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("width");
    QTest::newRow("convert, narrowest") << "convert" << NARROWEST;
    QTest::newRow("join, narrowest") << "join" << NARROWEST;
    QTest::newRow("convert, 1100") << "convert" << 1100;
}

// Three messages at once, as a finished run with failures and a log export may show them,
// each at the place its caller asks for.
void TestWindowLayout::messagesStayOverTheList()
{
    QFETCH(QString, mode);
    QFETCH(int, width);
    ConverterUI &window = *_window;
    MainPage *page = window.main_page();
    page->pivot()->setCurrentItem(mode);
    lay_out_at(window, width == NARROWEST ? window.minimumWidth() : width);
    using fluent::InfoBar;
    // The last bar asks for the top position, and the other two for the default. QPointer lets a
    // bar deleted early show up as null.
    const QList<QPointer<InfoBar>> bars = {
        InfoBar::success(QStringLiteral("Finished"), QStringLiteral("All tasks completed successfully."), &window, -1),
        InfoBar::error(QStringLiteral("Error"), QStringLiteral("2 tasks failed. Check logs."), &window, -1),
        InfoBar::warning(QStringLiteral("Warning"), QStringLiteral("No error logs found to export."), &window, -1,
                         fluent::InfoBarPosition::Top),
    };
    const auto place_of = [&window](const QWidget *widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    // All places are mapped to window coordinates so the bars, the list and the pivot can be
    // compared directly.
    const QRect list = place_of(page->scroll_area());
    for (const QPointer<InfoBar> &bar : bars) {
        QVERIFY(bar);
        const QRect place = place_of(bar);
        QVERIFY2(list.contains(place), qPrintable(QStringLiteral("%1 outside the list").arg(bar->title())));
        for (QWidget *covered : page->bars()) {
            QVERIFY2(!place.intersects(place_of(covered)), qPrintable(bar->title()));
        }
        QVERIFY(!place.intersects(place_of(page->pivot())));
    }
    // Deleted here so bars from one row do not stack under those of the next.
    for (const QPointer<InfoBar> &bar : bars) {
        delete bar.data();
    }
}

void TestWindowLayout::rowsFitTheNarrowestWindow_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("mode");
    for (const Language &language : LANGUAGES()) {
        for (const char *mode : {"convert", "compress", "split", "join"}) {
            QTest::addRow("%s %s", language.code, mode)
                << QString::fromLatin1(language.code) << QString::fromLatin1(mode);
        }
    }
}

// At the window's least width a row, idle or running, has the room it needs in every
// language and mode: its long name gives way, none of its controls does.
void TestWindowLayout::rowsFitTheNarrowestWindow()
{
    QFETCH(QString, lang);
    QFETCH(QString, mode);
    ConverterUI &window = *_window;
    // The first row adds one file with a very long name. Later rows reuse it because the window is
    // shared.
    if (window.file_list()->rows().isEmpty()) {
        window.add_files({QStringLiteral("/nowhere/a holiday film with a name far longer than any row is wide, "
                                         "from the summer by the sea, part two.mp4")});
        window.file_list()->flush_pending();
    }
    window._set_lang(lang);
    window.main_page()->pivot()->setCurrentItem(mode);
    FileRow *row = window.file_list()->rows().constFirst();
    // Each row is checked twice, idle and then converting at 40 %, because the running state shows
    // other controls.
    for (const bool running : {false, true}) {
        if (running) {
            row->set_converting();
            row->set_progress(40, QStringLiteral("00:01:23"));
        }
        lay_out_at(window, window.minimumWidth());
        row->layout()->activate();
        QVERIFY2(row->width() >= row->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(row->width()).arg(row->minimumSizeHint().width())));
    }
    // Ends the running state and returns to English so the next row starts idle in the default
    // language.
    row->set_done(true);
    window._set_lang(QStringLiteral("en"));
}

// Exactly four comma-separated integers, with spaces allowed and negative positions allowed. A
// zero or negative width or height gives no geometry.
void TestWindowLayout::storedGeometryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QRect>>("geometry");
    QTest::newRow("four numbers") << "100,80,1200,800" << std::optional<QRect>(QRect(100, 80, 1200, 800));
    QTest::newRow("left of the first screen")
        << "-1500,20,1000,700" << std::optional<QRect>(QRect(-1500, 20, 1000, 700));
    QTest::newRow("spaces") << " 1, 2 ,3 , 4 " << std::optional<QRect>(QRect(1, 2, 3, 4));
    QTest::newRow("nothing stored") << "" << std::optional<QRect>();
    QTest::newRow("three numbers") << "1,2,3" << std::optional<QRect>();
    QTest::newRow("five numbers") << "1,2,3,4,5" << std::optional<QRect>();
    QTest::newRow("a word") << "1,2,wide,4" << std::optional<QRect>();
    QTest::newRow("no width") << "1,2,0,4" << std::optional<QRect>();
    QTest::newRow("negative height") << "1,2,3,-4" << std::optional<QRect>();
}

void TestWindowLayout::storedGeometryText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QRect>, geometry);
    QCOMPARE(geometry_from_text(text), geometry);
    // Checks that geometry_text writes a form that geometry_from_text reads back to the same
    // rectangle.
    if (geometry) {
        QCOMPARE(geometry_from_text(geometry_text(*geometry)), geometry);
    }
}

// Closing stores the window's normal geometry and whether it is maximised; the next window
// opens from them as far as its screen allows.
void TestWindowLayout::windowKeepsItsSizeAcrossRuns()
{
    // Starts from no stored geometry so the keeper's writes are the only ones the checks see.
    testing::resetWindowSettings();
    {
        QWidget stand_in;
        // The keeper is parented to the widget, so it is deleted along with it when the block
        // ends.
        new WindowSizeKeeper(&stand_in);
        stand_in.setGeometry(120, 90, 700, 500);
        stand_in.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stand_in));
        // Recorded before maximising; after a maximised close the stored geometry must still be
        // this normal one.
        const QRect normal = stand_in.normalGeometry();
        stand_in.close();
        QCOMPARE(SettingsStore::text(SettingKey::WindowGeometry), geometry_text(normal));
        QVERIFY(!SettingsStore::flag(SettingKey::WindowMaximized));

        stand_in.showMaximized();
        QTRY_VERIFY(stand_in.isMaximized());
        stand_in.close();
        QCOMPARE(SettingsStore::text(SettingKey::WindowGeometry), geometry_text(normal));
        QVERIFY(SettingsStore::flag(SettingKey::WindowMaximized));
    }
    // Each new window must take the stored geometry as fitted to its own screen, and must restore
    // the maximised flag as its window state.
    for (const bool maximised : {true, false}) {
        const QRect stored(30, 50, 960, 560);
        SettingsStore::set_text(SettingKey::WindowGeometry, geometry_text(stored));
        SettingsStore::set_flag(SettingKey::WindowMaximized, maximised);
        ConverterUI window(_services.window());
        WindowFit fit;
        fit.available = window.screen()->availableGeometry();
        fit.frame = ConverterUI::FRAME_ALLOWANCE;
        fit.minimum = ConverterUI::MINIMUM_SIZE;
        fit.preferred = ConverterUI::PREFERRED_SIZE;
        fit.saved = stored;
        QCOMPARE(window.normalGeometry(), fitted_window_geometry(fit));
        QCOMPARE(window.windowState().testFlag(Qt::WindowMaximized), maximised);
    }
    // Clears what this test stored so no later window opens from it.
    testing::resetWindowSettings();
}

VELMORA_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
