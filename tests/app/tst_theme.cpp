/*
 * Tests how the app's theme layer turns raw system readings into theme and accent text, and how it
 * applies them. The raw readings are registry DWORDs, portal colour-scheme numbers and RGB
 * doubles; they become "dark"/"light" and "#rrggbb" strings. The tests also check how a stored
 * theme is resolved against the system's, how a picked accent is normalised, and how the results
 * reach the process-wide fluent state, a window's style sheet and a rebuilt settings page. The
 * system look is always injected through fixedLook, so no result depends on the machine running
 * the tests. The accent picker is a callback here, so no dialog ever opens. Each test starts from
 * init's cleared settings, light mode and default accent, because the fluent state outlives a
 * single test.
 */
#include "fluent/theme.h"
#include "platform/systemappearance.h"
#include "settingsstore/settingsstore.h"
#include "app/theme.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QtTest>

// Lets the data tables carry an optional DWORD; the empty optional is the row for a value that
// could not be read.
Q_DECLARE_METATYPE(std::optional<quint32>)

using velmora::SettingKey;
using velmora::fluent::ThemeMode;
namespace SettingsStore = velmora::SettingsStore;

namespace {

// Builds a SystemLook whose first callback always returns the theme and whose second always
// returns the accent. The arguments are captured by value, so the look stays usable after the
// caller's strings are gone.
velmora::SystemLook fixedLook(const QString &theme, const QString &accent)
{
    return {[theme] { return theme; }, [accent] { return accent; }};
}

}  // namespace

class TestTheme final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test so that all later clearSettings, set_text and text calls act on
    // the same settings store.
    void initTestCase();
    // Resets the state each test can leave behind. The fluent theme and accent are process-wide,
    // and several tests set them on purpose to the opposite of what they expect.
    void init();

    void systemThemeFromRegistry_data();
    void systemThemeFromRegistry();
    void accentFromRegistry_data();
    void accentFromRegistry();
    void systemThemeFromPortal_data();
    void systemThemeFromPortal();
    void accentFromPortal_data();
    void accentFromPortal();
    void registryOutsideWindowsGivesDefault();

    void themeResolution_data();
    void themeResolution();
    void accentNormalisation_data();
    void accentNormalisation();

    void processThemeFollowsStore_data();
    void processThemeFollowsStore();
    void processAccent_data();
    void processAccent();

    void applyStylesWindow();
    void settingPageRebuiltAndKeptShown_data();
    void settingPageRebuiltAndKeptShown();
    void updateWithoutStackDoesNothing();
    void setThemeStoresAndApplies();

    void changeAccentCancelledChangesNothing();
    void changeAccentStoresNormalisedColour();
    void changeAccentStartsFromStoredOrSystem_data();
    void changeAccentStartsFromStoredOrSystem();
    void resetAccentFollowsSystem_data();
    void resetAccentFollowsSystem();

    void applicationFontKeepsSegoeFirst();
};

void TestTheme::initTestCase()
{
    velmora::testing::isolateSettings();
}

void TestTheme::init()
{
    velmora::testing::clearSettings();
    velmora::fluent::setTheme(ThemeMode::Light);
    velmora::fluent::setThemeColor(velmora::fluent::defaultThemeColor());
}

// Only 0 gives dark; 1, any other number and a missing value all give light.
void TestTheme::systemThemeFromRegistry_data()
{
    QTest::addColumn<std::optional<quint32>>("value");
    QTest::addColumn<QString>("theme");
    // Qt's registry value for a light app theme is 1, so 0 means dark.
    QTest::newRow("0 is dark") << std::optional<quint32>(0u) << "dark";
    QTest::newRow("1 is light") << std::optional<quint32>(1u) << "light";
    QTest::newRow("other values are light") << std::optional<quint32>(7u) << "light";
    QTest::newRow("missing is light") << std::optional<quint32>() << "light";
}

void TestTheme::systemThemeFromRegistry()
{
    QFETCH(std::optional<quint32>, value);
    QFETCH(QString, theme);
    QCOMPARE(velmora::system_theme_from_apps_use_light_theme(value), theme);
}

void TestTheme::accentFromRegistry_data()
{
    QTest::addColumn<std::optional<quint32>>("value");
    QTest::addColumn<QString>("accent");
    // Bytes from the least significant: red, green, blue, then one that is ignored.
    QTest::newRow("11 22 33 ff") << std::optional<quint32>(0xFF332211u) << "#112233";
    // The same colour with 0x00 instead of 0xFF in the top byte proves that byte has no effect.
    QTest::newRow("fourth byte ignored") << std::optional<quint32>(0x00332211u) << "#112233";
    // The bytes AB, CD, EF come out as upper-case digits here, unlike the lower-case "#0078d4"
    // returned when the value is missing.
    QTest::newRow("upper-case digits") << std::optional<quint32>(0xFFEFCDABu) << "#ABCDEF";
    QTest::newRow("missing") << std::optional<quint32>() << "#0078d4";
}

void TestTheme::accentFromRegistry()
{
    QFETCH(std::optional<quint32>, value);
    QFETCH(QString, accent);
    QCOMPARE(velmora::accent_color_from_dword(value), accent);
}

// The portal's scheme number gives dark only for 1; 0, 2 and an unreadable value give light.
void TestTheme::systemThemeFromPortal_data()
{
    QTest::addColumn<std::optional<quint32>>("scheme");
    QTest::addColumn<QString>("theme");
    QTest::newRow("prefer dark") << std::optional<quint32>(1u) << "dark";
    QTest::newRow("no preference") << std::optional<quint32>(0u) << "light";
    QTest::newRow("prefer light") << std::optional<quint32>(2u) << "light";
    QTest::newRow("unreadable") << std::optional<quint32>() << "light";
}

void TestTheme::systemThemeFromPortal()
{
    QFETCH(std::optional<quint32>, scheme);
    QFETCH(QString, theme);
    QCOMPARE(velmora::system_theme_from_color_scheme(scheme), theme);
}

// Each channel is a double in 0 to 1. Green 0.5 times 255 is 127.5, which becomes 0x80 in
// "#FF8000". A single channel out of range, or NaN, makes the whole colour fall back to the
// default.
void TestTheme::accentFromPortal_data()
{
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addColumn<QString>("accent");
    QTest::newRow("orange") << 1.0 << 0.5 << 0.0 << "#FF8000";
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << "#000000";
    QTest::newRow("unset (out of range)") << -1.0 << -1.0 << -1.0 << "#0078d4";
    QTest::newRow("one channel out of range") << 0.2 << 1.5 << 0.2 << "#0078d4";
    QTest::newRow("not a number") << qQNaN() << 0.0 << 0.0 << "#0078d4";
}

void TestTheme::accentFromPortal()
{
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    QFETCH(QString, accent);
    QCOMPARE(velmora::accent_color_from_rgb(red, green, blue), accent);
}

// Off Windows, reg_dword reads nothing and hands back its last argument: 5 in gives 5 out, and
// nullopt gives no value.
void TestTheme::registryOutsideWindowsGivesDefault()
{
#ifdef Q_OS_WIN
    QSKIP("reads the real registry on Windows");
#else
    QCOMPARE(velmora::reg_dword(velmora::RegistryHive::CurrentUser, QStringLiteral("Software\\Microsoft\\DWM"),
                                QStringLiteral("AccentColor"), 5u),
             std::optional<quint32>(5u));
    QVERIFY(!velmora::reg_dword(velmora::RegistryHive::CurrentUser, QStringLiteral("Software\\Microsoft\\DWM"),
                                QStringLiteral("AccentColor"), std::nullopt)
                 .has_value());
#endif
}

// "dark" and "light" override the system. "auto", the empty text and any other text follow the
// system. "Dark" with a capital is only tried with a dark system, so its row shows following, not
// case folding.
void TestTheme::themeResolution_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark, system light") << "dark"
                                        << "light" << true;
    QTest::newRow("dark, system dark") << "dark"
                                       << "dark" << true;
    QTest::newRow("light, system dark") << "light"
                                        << "dark" << false;
    QTest::newRow("light, system light") << "light"
                                         << "light" << false;
    QTest::newRow("auto, system dark") << "auto"
                                       << "dark" << true;
    QTest::newRow("auto, system light") << "auto"
                                        << "light" << false;
    QTest::newRow("other, system dark") << "Dark"
                                        << "dark" << true;
    QTest::newRow("other, system light") << "purple"
                                         << "light" << false;
    QTest::newRow("empty, system dark") << ""
                                        << "dark" << true;
}

void TestTheme::themeResolution()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(bool, dark);
    QCOMPARE(velmora::theme_mode_for(stored, system) == ThemeMode::Dark, dark);
}

// Expected hues, saturations, values and names are derived through QColor::fromHsv rather than
// written out, so HSV-to-RGB rounding matches the code under test. The rules shown: saturation is
// raised to at least 150, value is kept between 150 and 240, hue is kept, and alpha becomes 255.
void TestTheme::accentNormalisation_data()
{
    QTest::addColumn<QColor>("picked");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    const QColor pale = QColor::fromHsv(200, 40, 200);
    const QColor bright = QColor::fromHsv(120, 200, 255);
    const QColor dim = QColor::fromHsv(30, 220, 60);
    QTest::newRow("saturation 40 rises to 150")
        << pale << pale.hsvHue() << 150 << pale.value() << QColor::fromHsv(pale.hsvHue(), 150, pale.value()).name();
    QTest::newRow("value 255 falls to 240") << bright << bright.hsvHue() << bright.hsvSaturation() << 240
                                            << QColor::fromHsv(bright.hsvHue(), bright.hsvSaturation(), 240).name();
    QTest::newRow("value 60 rises to 150") << dim << dim.hsvHue() << dim.hsvSaturation() << 150
                                           << QColor::fromHsv(dim.hsvHue(), dim.hsvSaturation(), 150).name();
    // The colour #0078d4 has saturation 255 and value 212, both already in range, so it comes back
    // unchanged.
    QTest::newRow("in range stays") << QColor(0x00, 0x78, 0xd4) << QColor(0x00, 0x78, 0xd4).hsvHue() << 255 << 212
                                    << QStringLiteral("#0078d4");
    // Black has no hue, so it stays achromatic. Only its value moves, to 150, which is 0x96 in
    // each channel.
    QTest::newRow("black becomes grey 150") << QColor(Qt::black) << -1 << -1 << 150 << QStringLiteral("#969696");
    QTest::newRow("white becomes grey 240") << QColor(Qt::white) << -1 << -1 << 240 << QStringLiteral("#f0f0f0");
    QTest::newRow("grey stays grey") << QColor(100, 100, 100) << -1 << -1 << 150 << QStringLiteral("#969696");
    QTest::newRow("alpha dropped") << QColor(0x00, 0x78, 0xd4, 40) << QColor(0x00, 0x78, 0xd4).hsvHue() << 255 << 212
                                   << QStringLiteral("#0078d4");
}

// A hue or saturation of -1 in the table marks an achromatic colour. For those rows the test
// checks that red, green and blue are equal instead of checking saturation.
void TestTheme::accentNormalisation()
{
    QFETCH(QColor, picked);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, value);
    QFETCH(QString, name);
    const QColor normalised = velmora::normalised_accent(picked);
    QCOMPARE(normalised.hsvHue(), hue);
    if (saturation >= 0) {
        QCOMPARE(normalised.hsvSaturation(), saturation);
    } else {
        const QColor rgb = normalised.toRgb();
        QVERIFY(rgb.red() == rgb.green() && rgb.green() == rgb.blue());
    }
    QCOMPARE(normalised.value(), value);
    // Alpha is checked on its own because name() would not show a leftover alpha such as the 40 in
    // the last row.
    QCOMPARE(normalised.alpha(), 255);
    QCOMPARE(normalised.name(), name);
}

// A null QString in the stored column means no setting is written at all, which is a different
// case from an empty text.
void TestTheme::processThemeFollowsStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("dark");
    QTest::newRow("no value follows a dark system") << QString() << "dark" << true;
    QTest::newRow("no value follows a light system") << QString() << "light" << false;
    QTest::newRow("dark over a light system") << "dark"
                                              << "light" << true;
    QTest::newRow("light over a dark system") << "light"
                                              << "dark" << false;
    QTest::newRow("auto follows the system") << "auto"
                                             << "dark" << true;
    QTest::newRow("unknown text follows the system") << "sepia"
                                                     << "dark" << true;
}

void TestTheme::processThemeFollowsStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(bool, dark);
    if (!stored.isNull()) {
        SettingsStore::set_text(SettingKey::Theme, stored);
    }
    // Starts in the opposite mode, so the comparison can only pass if apply_process_theme itself
    // switched the mode.
    velmora::fluent::setTheme(dark ? ThemeMode::Light : ThemeMode::Dark);
    velmora::apply_process_theme(fixedLook(system, QStringLiteral("#112233")));
    QCOMPARE(velmora::fluent::isDarkTheme(), dark);
}

// A stored valid colour beats the system's. An unparseable stored text counts as none. With
// nothing stored and an empty system accent, the colour set by init is kept.
void TestTheme::processAccent_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("custom wins") << "#aa5500"
                                 << "#112233" << QColor(0xaa, 0x55, 0x00);
    QTest::newRow("none takes the system's") << QString() << "#112233" << QColor(0x11, 0x22, 0x33);
    QTest::newRow("a stored non-colour takes the system's") << "bluish"
                                                            << "#112233" << QColor(0x11, 0x22, 0x33);
    QTest::newRow("unreadable system keeps the current") << QString() << "" << velmora::fluent::defaultThemeColor();
}

void TestTheme::processAccent()
{
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(QColor, expected);
    if (!stored.isNull()) {
        SettingsStore::set_text(SettingKey::CustomAccentColor, stored);
    }
    // Only the accent callback matters here; the theme part is fixed at light.
    velmora::apply_process_theme(fixedLook(QStringLiteral("light"), system));
    QCOMPARE(velmora::fluent::themeColor(), expected);
}

// apply_theme is given no stack and an empty builder, so only the window's style sheet and the
// process theme change. Each call reverses the stored theme relative to the system, so the stored
// value is what decides.
void TestTheme::applyStylesWindow()
{
    QMainWindow window;
    SettingsStore::set_text(SettingKey::Theme, QStringLiteral("dark"));
    velmora::apply_theme(&window, nullptr, {}, fixedLook(QStringLiteral("light"), QStringLiteral("#112233")));
    QVERIFY(velmora::fluent::isDarkTheme());
    QVERIFY(window.styleSheet().contains(QLatin1String("QMainWindow { background-color: #202020; }")));
    QVERIFY(window.styleSheet().contains(QLatin1String("QToolTip { background-color: #2c2c2c; color: white;")));
    QVERIFY(window.styleSheet().contains(QLatin1String("border-radius: 6px;")));

    SettingsStore::set_text(SettingKey::Theme, QStringLiteral("light"));
    velmora::apply_theme(&window, nullptr, {}, fixedLook(QStringLiteral("dark"), QStringLiteral("#112233")));
    QVERIFY(window.styleSheet().contains(QLatin1String("QMainWindow { background-color: #f3f3f3; }")));
    // The tooltip is dark in both themes.
    QVERIFY(window.styleSheet().contains(QLatin1String("QToolTip { background-color: #2c2c2c;")));
}

// Both indices are run so the kept current page is checked when the rebuilt page is shown and when
// it is hidden.
void TestTheme::settingPageRebuiltAndKeptShown_data()
{
    QTest::addColumn<int>("shownIndex");
    QTest::newRow("main page shown") << 0;
    QTest::newRow("settings page shown") << 1;
}

void TestTheme::settingPageRebuiltAndKeptShown()
{
    QFETCH(int, shownIndex);
    QMainWindow window;
    auto *stack = new QStackedWidget(&window);
    window.setCentralWidget(stack);
    stack->addWidget(new QLabel(QStringLiteral("main"), stack));
    // A QPointer is used so the test can see the replaced page being deleted without keeping it
    // alive.
    QPointer<QWidget> oldPage = new QLabel(QStringLiteral("settings 0"), stack);
    stack->addWidget(oldPage);
    stack->setCurrentIndex(shownIndex);
    int built = 0;
    // Each page is labelled with the builder's call count, so "settings 1" proves that the first
    // and only build took index 1.
    const velmora::SettingsPageBuilder build = [&built, stack] {
        ++built;
        return new QLabel(QStringLiteral("settings %1").arg(built), stack);
    };
    velmora::set_theme(QStringLiteral("dark"), &window, stack, build,
                       fixedLook(QStringLiteral("light"), QStringLiteral("#112233")));
    QCOMPARE(built, 1);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(qobject_cast<QLabel *>(stack->widget(1))->text(), QStringLiteral("settings 1"));
    QCOMPARE(stack->currentIndex(), shownIndex);
    QTRY_VERIFY(oldPage.isNull());  // deferred deletion
}

// With a null stack the builder is never called; with a stack but an empty builder nothing is
// added.
void TestTheme::updateWithoutStackDoesNothing()
{
    int built = 0;
    velmora::update_settings_theme(nullptr, [&built]() -> QWidget * {
        ++built;
        return nullptr;
    });
    QCOMPARE(built, 0);
    QStackedWidget stack;
    velmora::update_settings_theme(&stack, {});
    QCOMPARE(stack.count(), 0);
}

// set_theme stores the text exactly as given and applies it at once: "auto" under a dark system
// look gives dark mode.
void TestTheme::setThemeStoresAndApplies()
{
    QMainWindow window;
    const velmora::SystemLook look = fixedLook(QStringLiteral("dark"), QStringLiteral("#112233"));
    velmora::set_theme(QStringLiteral("light"), &window, nullptr, {}, look);
    QCOMPARE(SettingsStore::text(SettingKey::Theme), QStringLiteral("light"));
    QVERIFY(!velmora::fluent::isDarkTheme());
    velmora::set_theme(QStringLiteral("auto"), &window, nullptr, {}, look);
    QCOMPARE(SettingsStore::text(SettingKey::Theme), QStringLiteral("auto"));
    QVERIFY(velmora::fluent::isDarkTheme());
}

// A picker returning an empty optional counts as cancelled. Nothing is stored, and the system
// accent "#445566" from the look is not applied either.
void TestTheme::changeAccentCancelledChangesNothing()
{
    velmora::fluent::setThemeColor(QColor(0x11, 0x22, 0x33));
    velmora::change_accent_color(
        nullptr, QStringLiteral("Change Accent Color..."),
        [](const QColor &, const QString &, QWidget *) { return std::optional<QColor>(); },
        fixedLook(QStringLiteral("light"), QStringLiteral("#445566")));
    QVERIFY(!SettingsStore::contains(SettingKey::CustomAccentColor));
    QCOMPARE(velmora::fluent::themeColor(), QColor(0x11, 0x22, 0x33));
}

void TestTheme::changeAccentStoresNormalisedColour()
{
    // HSV (200, 40, 255) with alpha 128 should become saturation 150, value 240 and opaque.
    const QColor pale = QColor::fromHsv(200, 40, 255, 128);
    QString title;
    velmora::change_accent_color(
        nullptr, QStringLiteral("Change Accent Color..."),
        [&title, pale](const QColor &, const QString &given, QWidget *) {
            title = given;
            return std::optional<QColor>(pale);
        },
        fixedLook(QStringLiteral("light"), QStringLiteral("#445566")));
    const QColor expected = QColor::fromHsv(pale.hsvHue(), 150, 240);
    QCOMPARE(title, QStringLiteral("Change Accent Color..."));
    QCOMPARE(SettingsStore::text(SettingKey::CustomAccentColor), expected.name());
    // The expected colour is built in HSV, and QColor equality also compares the colour spec, so
    // it is converted to RGB first.
    QCOMPARE(velmora::fluent::themeColor(), expected.toRgb());
}

// The picker is offered the stored custom accent when there is one, otherwise the system accent
// from the look.
void TestTheme::changeAccentStartsFromStoredOrSystem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("initial");
    QTest::newRow("stored custom accent") << "#aa5500" << QColor(0xaa, 0x55, 0x00);
    QTest::newRow("no custom accent") << QString() << QColor(0x44, 0x55, 0x66);
}

void TestTheme::changeAccentStartsFromStoredOrSystem()
{
    QFETCH(QString, stored);
    QFETCH(QColor, initial);
    if (!stored.isNull()) {
        SettingsStore::set_text(SettingKey::CustomAccentColor, stored);
    }
    QColor offered;
    velmora::change_accent_color(
        nullptr, QString(),
        [&offered](const QColor &start, const QString &, QWidget *) {
            offered = start;
            return std::optional<QColor>();
        },
        fixedLook(QStringLiteral("light"), QStringLiteral("#445566")));
    QCOMPARE(offered, initial);
}

void TestTheme::resetAccentFollowsSystem_data()
{
    QTest::addColumn<bool>("customStored");
    QTest::newRow("custom accent stored") << true;
    QTest::newRow("no custom accent stored") << false;
}

// reset_accent_color removes the stored custom accent whether or not one existed, and switches the
// live colour to the system accent.
void TestTheme::resetAccentFollowsSystem()
{
    QFETCH(bool, customStored);
    if (customStored) {
        SettingsStore::set_text(SettingKey::CustomAccentColor, QStringLiteral("#aa5500"));
    }
    velmora::fluent::setThemeColor(QColor(0xaa, 0x55, 0x00));
    velmora::reset_accent_color(fixedLook(QStringLiteral("light"), QStringLiteral("#445566")));
    QVERIFY(!SettingsStore::contains(SettingKey::CustomAccentColor));
    QCOMPARE(velmora::fluent::themeColor(), QColor(0x44, 0x55, 0x66));
}

// The named family must be first, at 11 points and Medium weight. Where that family is absent, the
// second family must be one the font database actually has.
void TestTheme::applicationFontKeepsSegoeFirst()
{
    const QFont font = velmora::application_font();
    QCOMPARE(font.families().constFirst(), QStringLiteral("Segoe UI"));
    QCOMPARE(font.pointSize(), 11);
    QCOMPARE(font.weight(), static_cast<int>(QFont::Medium));
    // Where Segoe UI is not installed a real family follows it.
    if (!QFontDatabase().families().contains(QStringLiteral("Segoe UI"))) {
        QVERIFY(font.families().size() >= 2);
        QVERIFY(QFontDatabase().families().contains(font.families().at(1)));
    }
}

VELMORA_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
