/*
 * A single data-driven test of the text form of modes. mode_from_text maps the four exact
 * lower-case names to their Mode and any other text to an empty optional, and for recognised rows
 * mode_text must give the same text back.
 */
#include "engine/jobs/mode.h"
#include "support/testmain.h"

#include <QtTest>

using velmora::Mode;

// Registers the optional so it can serve as a QTest column type.
Q_DECLARE_METATYPE(std::optional<Mode>)

class TestMode final : public QObject
{
    Q_OBJECT

private slots:
    void fromText_data();
    void fromText();
};

void TestMode::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Mode>>("mode");
    QTest::newRow("convert") << "convert" << std::optional<Mode>(Mode::Convert);
    QTest::newRow("compress") << "compress" << std::optional<Mode>(Mode::Compress);
    QTest::newRow("split") << "split" << std::optional<Mode>(Mode::Split);
    QTest::newRow("join") << "join" << std::optional<Mode>(Mode::Join);
    // Matching is case-sensitive, so "Join" is not a mode.
    QTest::newRow("case counts") << "Join" << std::optional<Mode>();
    QTest::newRow("typo") << "compres" << std::optional<Mode>();
    QTest::newRow("empty") << "" << std::optional<Mode>();
}

// Every mode's text reads back as that mode, and no other text reads as any mode.
void TestMode::fromText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Mode>, mode);
    QCOMPARE(velmora::mode_from_text(text), mode);
    // Only recognised rows have a text to read back.
    if (mode) {
        QCOMPARE(velmora::mode_text(*mode), text);
    }
}

VELMORA_TEST_GUILESS_MAIN(TestMode)
#include "tst_mode.moc"
