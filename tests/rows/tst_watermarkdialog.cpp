/*
 * Tests the watermark dialog against the settings store, through its wm_text, wm_font, wm_size and
 * wm_opacity keys. init empties the store before each slot. A slot writes its starting values with
 * store, builds the dialog, works its controls by object name through child, and reads the store
 * back with storeContents. The checks cover the values shown for stored, unknown, out-of-range and
 * non-numeric entries; writing nothing on close; writing all four keys on any change; a lossless
 * opacity percent; accessible names and theme colours; and whether the preview draws the whole
 * text up to its margin.
 */
#include "fluent/theme.h"
#include "rows/watermarkdialog.h"
#include "rows/watermarkpreview.h"
#include "settingsstore/settingsstore.h"
#include "translations/translations.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;

namespace {

Translator english()
{
    return [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); };
}

// The whole store as it is on disk, read through a fresh handle.
QVariantMap storeContents()
{
    // Each call opens a new handle on the store and copies every key, so the result can be
    // compared whole, as a before and after.
    QSettings store = velmora::SettingsStore::open_store();
    QVariantMap contents;
    for (const QString &key : store.allKeys()) {
        contents.insert(key, store.value(key));
    }
    return contents;
}

void store(const QVariantMap &values)
{
    // Runs before the dialog is built, because the dialog shows the stored values as soon as it is
    // constructed.
    QSettings settings = velmora::SettingsStore::open_store();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
}

template<typename T> T *child(const QWidget *dialog, const char *name)
{
    // Finds a control by object name. Callers use the result directly, so each name in this file
    // must exist with that type.
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

}  // namespace

class TestWatermarkDialog final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showsTheStoredValues_data();
    void showsTheStoredValues();
    void openAndCloseWriteNothing_data();
    void openAndCloseWriteNothing();
    void everyChangeWritesAllFourKeys_data();
    void everyChangeWritesAllFourKeys();
    void opacitySurvivesOpenAndOk_data();
    void opacitySurvivesOpenAndOk();
    void everyControlIsNamedAndThemed();
    void opacityShowsItsValue();
    void previewKeepsTheWholeText_data();
    void previewKeepsTheWholeText();
};

void TestWatermarkDialog::initTestCase()
{
    testing::isolateSettings();
}

void TestWatermarkDialog::init()
{
    // Runs before every slot and data row, so each one starts from an empty store.
    testing::clearSettings();
}

void TestWatermarkDialog::showsTheStoredValues_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("opacity");

    // With nothing stored, the dialog shows Arial, size 72 and opacity 70 %.
    QTest::newRow("empty store") << QVariantMap {} << ""
                                 << "Arial" << 72 << 70;
    // Opacity is stored as a fraction and shown in percent: 0.29 appears as 29.
    QTest::newRow("stored") << QVariantMap {{"wm_text", "© Velmora"},
                                            {"wm_font", "Impact"},
                                            {"wm_size", 40},
                                            {"wm_opacity", 0.29}}
                            << "© Velmora"
                            << "Impact" << 40 << 29;
    QTest::newRow("unknown family") << QVariantMap {{"wm_font", "Comic Sans MS"}} << ""
                                    << "Arial" << 72 << 70;
    // "impact" falls back to Arial even though "Impact" is accepted, so the family must match
    // exactly.
    QTest::newRow("lower-case family") << QVariantMap {{"wm_font", "impact"}} << ""
                                       << "Arial" << 72 << 70;
    // 4000 is held to the maximum 512 and 1.5 to 100 %. Values that are not numbers fall back to
    // the defaults.
    QTest::newRow("out of range") << QVariantMap {{"wm_size", 4000}, {"wm_opacity", 1.5}} << ""
                                  << "Arial" << 512 << 100;
    QTest::newRow("not numbers") << QVariantMap {{"wm_size", "big"}, {"wm_opacity", "half"}} << ""
                                 << "Arial" << 72 << 70;
}

void TestWatermarkDialog::showsTheStoredValues()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, text);
    QFETCH(QString, font);
    QFETCH(int, size);
    QFETCH(int, opacity);

    store(stored);
    WatermarkDialog dialog(english(), nullptr);
    QCOMPARE(child<QLineEdit>(&dialog, "wm_text")->text(), text);
    QCOMPARE(child<QComboBox>(&dialog, "wm_font")->currentText(), font);
    QCOMPARE(child<QSpinBox>(&dialog, "wm_size")->value(), size);
    QCOMPARE(child<QAbstractSlider>(&dialog, "wm_opacity")->value(), opacity);
}

void TestWatermarkDialog::openAndCloseWriteNothing_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("escape");

    // These values are shown differently from how they are stored: an unknown family appears as
    // Arial and size "40" is a string. Closing must still leave them as they are.
    const QVariantMap odd {{"wm_font", "Comic Sans MS"}, {"wm_size", "40"}, {"wm_opacity", 0.29}};
    QTest::newRow("empty store, escape") << QVariantMap {} << true;
    QTest::newRow("empty store, close") << QVariantMap {} << false;
    QTest::newRow("unknown family, escape") << odd << true;
    QTest::newRow("unknown family, close") << odd << false;
}

void TestWatermarkDialog::openAndCloseWriteNothing()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, escape);

    store(stored);
    const QVariantMap before = storeContents();
    WatermarkDialog dialog(english(), nullptr);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (escape) {
        // Escape rejects the dialog through a key press, and close hides it directly. Both paths
        // must write nothing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        dialog.close();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(storeContents(), before);
}

void TestWatermarkDialog::everyChangeWritesAllFourKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("opacity");

    // Each row names the control to change and the four values expected in the store afterwards.
    // The other values stay at their defaults.
    QTest::newRow("text") << "wm_text"
                          << "new text"
                          << "Arial" << 72 << 0.7;
    QTest::newRow("font") << "wm_font"
                          << ""
                          << "Verdana" << 72 << 0.7;
    QTest::newRow("size") << "wm_size"
                          << ""
                          << "Arial" << 300 << 0.7;
    QTest::newRow("opacity") << "wm_opacity"
                             << ""
                             << "Arial" << 72 << 0.05;
    // Pressing OK with no change still writes all four keys, with the defaults shown.
    QTest::newRow("ok") << "ok"
                        << ""
                        << "Arial" << 72 << 0.7;
}

void TestWatermarkDialog::everyChangeWritesAllFourKeys()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, font);
    QFETCH(int, size);
    QFETCH(double, opacity);

    // An unknown family shows Arial, and the first write of any kind stores it.
    store({{"wm_font", "Comic Sans MS"}});
    WatermarkDialog dialog(english(), nullptr);
    // Counts every wm_text_changed signal, including those from typing.
    QSignalSpy textChanged(&dialog, &WatermarkDialog::wm_text_changed);
    if (control == QLatin1String("wm_text")) {
        // keyClicks types one character at a time: "new text" gives 8 changes.
        QTest::keyClicks(child<QLineEdit>(&dialog, "wm_text"), text);
    } else if (control == QLatin1String("wm_font")) {
        child<QComboBox>(&dialog, "wm_font")->setCurrentText(font);
    } else if (control == QLatin1String("wm_size")) {
        child<QSpinBox>(&dialog, "wm_size")->setValue(size);
    } else if (control == QLatin1String("wm_opacity")) {
        // A drag writes at every step; the last position is what stays.
        for (int percent = 50; percent >= 5; percent -= 15) {
            child<QAbstractSlider>(&dialog, "wm_opacity")->setValue(percent);
            QCOMPARE(storeContents().value(QStringLiteral("wm_opacity")).toDouble(), percent / 100.0);
        }
    } else {
        QTest::mouseClick(child<QPushButton>(&dialog, "ok"), Qt::LeftButton);
        // The button closes the dialog as accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    const QVariantMap stored = storeContents();
    // QVariantMap keys come sorted, so this shows that exactly the four keys exist.
    QCOMPARE(stored.keys(), (QStringList {"wm_font", "wm_opacity", "wm_size", "wm_text"}));
    QCOMPARE(stored.value(QStringLiteral("wm_text")).toString(), text);
    QCOMPARE(stored.value(QStringLiteral("wm_font")).toString(), font);
    QCOMPARE(stored.value(QStringLiteral("wm_size")).toInt(), size);
    QCOMPARE(stored.value(QStringLiteral("wm_opacity")).toDouble(), opacity);
    // Each typed character is one change; the last signal carries the whole text.
    QCOMPARE(textChanged.count(), text.size());
    if (!text.isEmpty()) {
        QCOMPARE(textChanged.last().at(0).toString(), text);
    }
}

void TestWatermarkDialog::opacitySurvivesOpenAndOk_data()
{
    QTest::addColumn<int>("percent");
    // Fractions whose product with 100 falls just below the whole number (0.29 * 100 is
    // 28.999...), so cutting off instead of rounding would lose a percent.
    for (int percent : {0, 29, 57, 58, 70, 100}) {
        // Rows are named by percent, for example "29%".
        QTest::addRow("%d%%", percent) << percent;
    }
}

void TestWatermarkDialog::opacitySurvivesOpenAndOk()
{
    QFETCH(int, percent);
    store({{"wm_opacity", percent / 100.0}});
    WatermarkDialog dialog(english(), nullptr);
    // The stored 0.29 must appear as 29, not 28.
    QCOMPARE(child<QAbstractSlider>(&dialog, "wm_opacity")->value(), percent);
    QTest::mouseClick(child<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    // Pressing OK writes back exactly the fraction that was read, with no percent lost on the way.
    QCOMPARE(storeContents().value(QStringLiteral("wm_opacity")).toDouble(), percent / 100.0);
}

void TestWatermarkDialog::everyControlIsNamedAndThemed()
{
    // Each dialog takes the theme that is current when it is built, so the dark one keeps its
    // colours after the switch to light.
    fluent::setTheme(fluent::ThemeMode::Dark);
    WatermarkDialog dark(english(), nullptr);
    fluent::setTheme(fluent::ThemeMode::Light);
    WatermarkDialog light(english(), nullptr);
    QVERIFY(dark.styleSheet().contains(QLatin1String("#272727")));
    QVERIFY(light.styleSheet().contains(QLatin1String("#f3f3f3")));

    const QStringList expected {"Watermark Text", "Font", "Font Size", "Opacity", "OK"};
    QStringList names;
    // The name given to each control (on Linux, Qt reports a list's current text as its
    // name and reaches the label through the buddy relation instead).
    for (const char *name : {"wm_text", "wm_font", "wm_size", "wm_opacity"}) {
        // Each control's accessible name is expected to be the text of its label.
        names << child<QWidget>(&light, name)->accessibleName();
    }
    // The button's name is read through its accessibility interface, which reports the name even
    // when no accessibleName is set.
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(child<QWidget>(&light, "ok"));
    QVERIFY(ok != nullptr);
    names << ok->text(QAccessible::Name);
    QCOMPARE(names, expected);
}

void TestWatermarkDialog::opacityShowsItsValue()
{
    store({{"wm_opacity", 0.6}});
    WatermarkDialog dialog(english(), nullptr);
    auto *opacity = child<QAbstractSlider>(&dialog, "wm_opacity");
    // The label shows the stored 0.6 as "60%" and follows the slider as it moves.
    QCOMPARE(child<QLabel>(&dialog, "wm_opacity_value")->text(), QStringLiteral("60%"));
    opacity->setValue(5);
    QCOMPARE(child<QLabel>(&dialog, "wm_opacity_value")->text(), QStringLiteral("5%"));
    // The slider also reports the same text as its accessible value.
    QCOMPARE(QAccessible::queryAccessibleInterface(opacity)->text(QAccessible::Value), QStringLiteral("5%"));
}

void TestWatermarkDialog::previewKeepsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");

    // Covers text ending in "%", a trailing space, and the widest glyph at the largest size, 512.
    QTest::newRow("percent") << "100%" << 72;
    QTest::newRow("spaced percent") << "50 %" << 72;
    QTest::newRow("long, large") << "© Velmora 100%" << 150;
    QTest::newRow("wide glyph, largest") << "W" << 512;
    QTest::newRow("trailing space") << "Demo " << 100;
}

// The preview draws the text as the join does: its last glyph ends the margin (20 frame pixels)
// before the frame's right edge, never past it, so a closing "%" is whole.
void TestWatermarkDialog::previewKeepsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    // Full opacity makes the text differ clearly from the background.
    store({{"wm_text", text}, {"wm_size", size}, {"wm_opacity", 1.0}});
    WatermarkDialog dialog(english(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *preview = child<WatermarkPreview>(&dialog, "wm_preview");
    const QImage picture = preview->grab().toImage();
    child<QLineEdit>(&dialog, "wm_text")->clear();
    // Clearing the text and grabbing again gives the same picture without text, so the difference
    // between the two grabs is the text alone.
    const QImage blank = preview->grab().toImage();
    const QRectF frame = preview->frame_rect();
    // Converts the margin from frame pixels to preview pixels. If the frame is drawn at half of
    // FRAME_WIDTH, the margin is half of MARGIN.
    const qreal margin = WatermarkPreview::MARGIN * frame.width() / WatermarkPreview::FRAME_WIDTH;

    // The pixels the text changes, as far as they reach.
    int left = picture.width();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Differences of 24 grey levels or less are ignored, so small noise does not widen the
            // measured text.
            if (qAbs(qGray(picture.pixel(x, y)) - qGray(blank.pixel(x, y))) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY2(right >= 0, "no text drawn");
    const qreal right_edge = frame.right() - margin;
    // The last changed column may lie up to 3 pixels inside the margin and no more than half a
    // pixel past it.
    QVERIFY2(right <= right_edge + 0.5 && right >= right_edge - 3,
             qPrintable(QStringLiteral("text ends at %1, margin at %2").arg(right).arg(right_edge)));
    // All of it: as wide as the font draws the whole text.
    QFont font(child<QComboBox>(&dialog, "wm_font")->currentText());
    font.setPixelSize(size);
    // The tight bounding rectangle measures only the drawn glyphs, so a trailing space adds no
    // width. It is scaled to the preview frame like the margin.
    const qreal width =
        QFontMetricsF(font).tightBoundingRect(text).width() * frame.width() / WatermarkPreview::FRAME_WIDTH;
    // The drawn width must match the whole text to within 2.5 pixels, so no glyph is cut off.
    QVERIFY2(qAbs(right - left + 1 - width) <= 2.5,
             qPrintable(QStringLiteral("%1 pixels drawn of %2").arg(right - left + 1).arg(width)));
    const qreal bottom_edge = frame.bottom() - margin;
    // The bottom edge is checked the same way, so the text ends at the bottom margin as well as
    // the right one.
    QVERIFY2(bottom <= bottom_edge + 0.5 && bottom >= bottom_edge - 3,
             qPrintable(QStringLiteral("text ends at %1, margin at %2").arg(bottom).arg(bottom_edge)));
}

VELMORA_TEST_MAIN(TestWatermarkDialog)
#include "tst_watermarkdialog.moc"
