// The process-wide theme, the icons it recolours, and every widget following a change.
#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/combobox.h"
#include "fluent/icons.h"
#include "fluent/infobar.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/primarypushbutton.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/progressbar.h"
#include "fluent/pushbutton.h"
#include "fluent/roundmenu.h"
#include "fluent/searchlineedit.h"
#include "fluent/slider.h"
#include "fluent/spinbox.h"
#include "fluent/switchbutton.h"
#include "fluent/theme.h"
#include "fluent/titlelabel.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "support/testmain.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace velmora::fluent;

using WidgetFactory = std::function<QWidget *(QWidget *parent)>;
// Registers the factory type so data rows can carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(WidgetFactory)

class TestFluentTheme final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. It restores the light theme and the
    // default colour, so each check starts from the same process-wide state whatever the last one
    // changed.
    void init();

    void changesAreAnnounced();
    void themeColorFromText_data();
    void themeColorFromText();
    void applicationPaletteFollows();

    void everyIconHasItsFile();
    void iconsTakeTheThemeColour_data();
    void iconsTakeTheThemeColour();
    void iconNamesTheRole();

    void widgetRestylesOnThemeChange_data();
    void widgetRestylesOnThemeChange();
    void widgetFollowsAccentChange_data();
    void widgetFollowsAccentChange();
    void callerColourSurvivesThemeChange();
};

namespace {

// The widget painted inside a window that carries a style sheet, as the main window does.
QImage paintedInWindow(const WidgetFactory &make)
{
    QMainWindow window;
    // The window background comes from the current tokens, so a widget made under light or dark
    // sits on the matching background.
    window.setStyleSheet(QStringLiteral("QMainWindow { background-color: %1; }").arg(tokens().window.name()));
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    QWidget *widget = make(central);
    layout->addWidget(widget);
    window.setCentralWidget(central);
    window.show();
    // One pass of events lets the window lay out and polish its children before the grab.
    QApplication::processEvents();
    // The window and its children are destroyed on return; only the image is kept.
    return widget->grab().toImage();
}

// The colour of the icon's most opaque pixel, its coverage taken out.
QColor pixelColour(const QPixmap &pixmap)
{
    // Converting to non-premultiplied ARGB keeps the RGB values unscaled by alpha, so an
    // antialiased edge pixel still reports the icon's colour rather than a darker mix.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts from transparent black, so an image with no covered pixel returns black.
    QRgb strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The strict comparison keeps the first pixel found at the highest alpha, scanning
            // rows top to bottom.
            if (qAlpha(image.pixel(x, y)) > qAlpha(strongest)) {
                strongest = image.pixel(x, y);
            }
        }
    }
    // Alpha is dropped so the result compares equal to fully opaque colours.
    return QColor(qRed(strongest), qGreen(strongest), qBlue(strongest));
}

}  // namespace

void TestFluentTheme::init()
{
    setTheme(ThemeMode::Light);
    setThemeColor(defaultThemeColor());
}

void TestFluentTheme::changesAreAnnounced()
{
    // Theme::changed must fire once per setter call: once for the mode and once for the colour.
    QSignalSpy changed(&Theme::instance(), &Theme::changed);
    setTheme(ThemeMode::Dark);
    QVERIFY(isDarkTheme());
    setThemeColor(QColor(0x11, 0x22, 0x33));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(themeColor(), QColor(0x11, 0x22, 0x33));
    // The accent the controls fill with is the theme colour adapted to the dark theme.
    QVERIFY(tokens().accent.lightness() > QColor(0x11, 0x22, 0x33).lightness());
}

void TestFluentTheme::themeColorFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QColor>("result");
    // Hex digits are accepted in either case.
    QTest::newRow("lower-case name") << "#112233" << true << QColor(0x11, 0x22, 0x33);
    QTest::newRow("upper-case name") << "#ABCDEF" << true << QColor(0xab, 0xcd, 0xef);
    // A rejected text returns false and leaves the colour alone. init has just set the default, so
    // that is what remains.
    QTest::newRow("not a colour") << "bluish" << false << defaultThemeColor();
    QTest::newRow("empty") << "" << false << defaultThemeColor();
}

void TestFluentTheme::themeColorFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QColor, result);
    QCOMPARE(setThemeColor(text), accepted);
    QCOMPARE(themeColor(), result);
}

void TestFluentTheme::applicationPaletteFollows()
{
    setTheme(ThemeMode::Dark);
    // The application palette switches with the theme: a fixed window colour in each mode, and
    // text lightness above 200 on dark and below 60 on light, out of 255.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);
    setTheme(ThemeMode::Light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xf3, 0xf3, 0xf3));
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() < 60);
}

void TestFluentTheme::everyIconHasItsFile()
{
    // Casting each integer below FLUENT_ICON_COUNT covers every role only while the roles run from
    // 0 without gaps.
    for (int role = 0; role < FLUENT_ICON_COUNT; ++role) {
        const auto icon = static_cast<FluentIcon>(role);
        QVERIFY2(QFile::exists(iconResource(icon)), qPrintable(iconResource(icon)));
        // The icon is rendered in red at 20x20; at least one pixel must have nonzero alpha, so a
        // blank pixmap fails.
        const QImage image = iconPixmap(icon, QSize(20, 20), Qt::red).toImage();
        bool painted = false;
        // The extra !painted in both loop conditions stops the scan at the first covered pixel.
        for (int y = 0; y < image.height() && !painted; ++y) {
            for (int x = 0; x < image.width() && !painted; ++x) {
                painted = qAlpha(image.pixel(x, y)) > 0;
            }
        }
        QVERIFY2(painted, qPrintable(iconResource(icon)));
    }
}

void TestFluentTheme::iconsTakeTheThemeColour_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestFluentTheme::iconsTakeTheThemeColour()
{
    QFETCH(bool, dark);
    const QIcon copy = icon(FluentIcon::Copy);
    setTheme(dark ? ThemeMode::Dark : ThemeMode::Light);
    // The same QIcon, made before the change, paints in the new theme's colours.
    const auto rgbOf = [](QColor color) {
        color.setAlpha(255);
        return color;
    };
    // Normal, disabled and selected modes must use the text, disabled-text and text-on-accent
    // tokens respectively.
    QCOMPARE(pixelColour(copy.pixmap(QSize(32, 32))), rgbOf(tokens().text));
    QCOMPARE(pixelColour(copy.pixmap(QSize(32, 32), QIcon::Disabled)), rgbOf(tokens().textDisabled));
    QCOMPARE(pixelColour(copy.pixmap(QSize(32, 32), QIcon::Selected)), rgbOf(tokens().textOnAccent));
    // An icon made with an explicit colour keeps that colour whatever the theme.
    QCOMPARE(pixelColour(icon(FluentIcon::Copy, QColor(0, 200, 0)).pixmap(QSize(32, 32))), QColor(0, 200, 0));
}

void TestFluentTheme::iconNamesTheRole()
{
    // The QIcon's name is the role's name: Delete gives exactly "Delete", and other roles match
    // iconName.
    QCOMPARE(icon(FluentIcon::Delete).name(), QStringLiteral("Delete"));
    QCOMPARE(icon(FluentIcon::FolderAdd).name(), iconName(FluentIcon::FolderAdd));
}

namespace {

void addWidgetRows()
{
    // Each row builds a fresh widget under the parent it is given, so one row can make its widget
    // several times and in different windows.
    QTest::addColumn<WidgetFactory>("make");
    QTest::newRow("TitleLabel") << WidgetFactory([](QWidget *p) { return new TitleLabel(QStringLiteral("Title"), p); });
    QTest::newRow("BodyLabel") << WidgetFactory([](QWidget *p) { return new BodyLabel(QStringLiteral("Body"), p); });
    QTest::newRow("CaptionLabel") << WidgetFactory(
        [](QWidget *p) { return new CaptionLabel(QStringLiteral("Caption"), p); });
    QTest::newRow("PushButton") << WidgetFactory(
        [](QWidget *p) { return new PushButton(icon(FluentIcon::Document), QStringLiteral("Add Files"), p); });
    QTest::newRow("PrimaryPushButton") << WidgetFactory(
        [](QWidget *p) { return new PrimaryPushButton(QStringLiteral("OK"), p); });
    QTest::newRow("PrimarySplitPushButton")
        << WidgetFactory([](QWidget *p) { return new PrimarySplitPushButton(QStringLiteral("Convert All"), p); });
    QTest::newRow("TransparentToolButton")
        << WidgetFactory([](QWidget *p) { return new TransparentToolButton(FluentIcon::Copy, p); });
    QTest::newRow("TransparentDropDownPushButton") << WidgetFactory([](QWidget *p) {
        return new TransparentDropDownPushButton(icon(FluentIcon::Palette), QStringLiteral("Theme"), p);
    });
    QTest::newRow("ComboBox") << WidgetFactory([](QWidget *p) {
        auto *combo = new ComboBox(p);
        combo->addItems({QStringLiteral("Do nothing"), QStringLiteral("Sleep")});
        return combo;
    });
    QTest::newRow("LineEdit") << WidgetFactory([](QWidget *p) {
        auto *edit = new LineEdit(p);
        edit->setText(QStringLiteral("text"));
        return edit;
    });
    QTest::newRow("SearchLineEdit") << WidgetFactory([](QWidget *p) { return new SearchLineEdit(p); });
    QTest::newRow("SpinBox") << WidgetFactory([](QWidget *p) { return new SpinBox(p); });
    QTest::newRow("Slider") << WidgetFactory([](QWidget *p) {
        auto *slider = new Slider(Qt::Horizontal, p);
        slider->setValue(50);
        return slider;
    });
    QTest::newRow("SwitchButton") << WidgetFactory([](QWidget *p) {
        auto *toggle = new SwitchButton(p);
        toggle->setOffText(QStringLiteral("Off"));
        return toggle;
    });
    QTest::newRow("ProgressBar") << WidgetFactory([](QWidget *p) {
        auto *bar = new ProgressBar(p);
        bar->setValue(50);
        return bar;
    });
    QTest::newRow("Pivot") << WidgetFactory([](QWidget *p) {
        auto *pivot = new Pivot(p);
        pivot->addItem(QStringLiteral("convert"), QStringLiteral("Convert"));
        pivot->addItem(QStringLiteral("join"), QStringLiteral("Join"));
        return pivot;
    });
    QTest::newRow("InfoBar") << WidgetFactory([](QWidget *p) {
        // A duration of -1 and the default position, built directly rather than through the
        // severity helpers.
        return new InfoBar(InfoBarSeverity::Success, QStringLiteral("Done"), QStringLiteral("All done."), -1,
                           InfoBar::DEFAULT_POSITION, p);
    });
    QTest::newRow("RoundMenu") << WidgetFactory([](QWidget *p) {
        auto *menu = new RoundMenu(p);
        menu->addAction(icon(FluentIcon::FolderZip), QStringLiteral("Convert & Zip"));
        return menu;
    });
}

}  // namespace

void TestFluentTheme::widgetRestylesOnThemeChange_data()
{
    addWidgetRows();
}

void TestFluentTheme::widgetRestylesOnThemeChange()
{
    QFETCH(WidgetFactory, make);
    // Light is set explicitly so the first image is the light one regardless of init.
    setTheme(ThemeMode::Light);
    const QImage light = paintedInWindow(make);
    setTheme(ThemeMode::Dark);
    const QImage dark = paintedInWindow(make);
    QVERIFY(!light.isNull());
    // The sizes must be equal so the inequality that follows can't pass on a size change alone.
    QCOMPARE(light.size(), dark.size());
    QVERIFY(light != dark);

    // A widget that already exists changes too, not only one built afterwards.
    QMainWindow window;
    // This window's background is fixed, so any change in the widget's grab comes from the widget
    // itself.
    window.setStyleSheet(QStringLiteral("QMainWindow { background-color: #202020; }"));
    QWidget *widget = make(&window);
    window.setCentralWidget(widget);
    window.show();
    QApplication::processEvents();
    const QImage before = widget->grab().toImage();
    // Events are processed after the switch so the change reaches the already existing widget
    // before the second grab.
    setTheme(ThemeMode::Light);
    QApplication::processEvents();
    QVERIFY(widget->grab().toImage() != before);
}

void TestFluentTheme::widgetFollowsAccentChange_data()
{
    QTest::addColumn<WidgetFactory>("make");
    QTest::newRow("PrimaryPushButton") << WidgetFactory(
        [](QWidget *p) { return new PrimaryPushButton(QStringLiteral("OK"), p); });
    QTest::newRow("Slider") << WidgetFactory([](QWidget *p) {
        auto *slider = new Slider(Qt::Horizontal, p);
        slider->setValue(50);
        return slider;
    });
    QTest::newRow("SwitchButton on") << WidgetFactory([](QWidget *p) {
        auto *toggle = new SwitchButton(p);
        toggle->setChecked(true);
        return toggle;
    });
    QTest::newRow("ProgressBar") << WidgetFactory([](QWidget *p) {
        auto *bar = new ProgressBar(p);
        bar->setValue(60);
        return bar;
    });
    QTest::newRow("Pivot") << WidgetFactory([](QWidget *p) {
        auto *pivot = new Pivot(p);
        pivot->addItem(QStringLiteral("convert"), QStringLiteral("Convert"));
        return pivot;
    });
}

void TestFluentTheme::widgetFollowsAccentChange()
{
    QFETCH(WidgetFactory, make);
    // The first image uses the default theme colour that init set.
    const QImage blue = paintedInWindow(make);
    setThemeColor(QColor(0xc4, 0x2b, 0x1c));
    QVERIFY(paintedInWindow(make) != blue);
}

void TestFluentTheme::callerColourSurvivesThemeChange()
{
    // Rows and dialogs colour some labels themselves; a theme change must not undo that, while
    // a label without a colour of its own follows the theme.
    QMainWindow window;
    // A fixed background, so only the labels' own colours are under test.
    window.setStyleSheet(QStringLiteral("QMainWindow { background-color: #f3f3f3; }"));
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    auto *status = new BodyLabel(QStringLiteral("Done"), central);
    // The label sets its own text colour through a style sheet; the checks read it back from the
    // palette.
    status->setStyleSheet(QStringLiteral("color: #28a745; font-weight: bold;"));
    auto *plain = new BodyLabel(QStringLiteral("file.mp4"), central);
    layout->addWidget(status);
    layout->addWidget(plain);
    window.setCentralWidget(central);
    window.show();
    QApplication::processEvents();
    setTheme(ThemeMode::Dark);
    QApplication::processEvents();
    // The status colour stays as set in both themes, while the plain label's text turns light on
    // dark and dark on light.
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0x28, 0xa7, 0x45));
    QVERIFY(plain->palette().color(QPalette::WindowText).lightness() > 200);
    setTheme(ThemeMode::Light);
    QApplication::processEvents();
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0x28, 0xa7, 0x45));
    QVERIFY(plain->palette().color(QPalette::WindowText).lightness() < 60);
}

VELMORA_TEST_MAIN(TestFluentTheme)
#include "tst_fluenttheme.moc"
