#include "engine/picture/picturecompress.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace velmora;

namespace {

// The parts of a PNG's structure a palette reduction must get right.
struct PngLayout
{
    int colour_type = -1;
    int palette_entries = 0;
    bool has_trns = false;
};

PngLayout pngLayout(const QString &path)
{
    QFile file(path);
    PngLayout layout;
    if (!file.open(QIODevice::ReadOnly)) {
        return layout;
    }
    const QByteArray data = file.readAll();
    for (int at = 8; at + 8 <= data.size();) {
        const auto length = static_cast<int>(qFromBigEndian<quint32>(data.constData() + at));
        const QByteArray type = data.mid(at + 4, 4);
        if (type == "IHDR") {
            layout.colour_type = static_cast<uchar>(data.at(at + 8 + 9));
        } else if (type == "PLTE") {
            layout.palette_entries = length / 3;
        } else if (type == "tRNS") {
            layout.has_trns = true;
        }
        at += 12 + length;
    }
    return layout;
}

QStringList identify(const QString &path, const QString &format)
{
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), format + QStringLiteral("\\n"), path});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

class TestPictureCompress final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pngPalette_data();
    void pngPalette();
    void pngAt95IsOnlyRewritten();
    void jpegIsWrittenAtTheGivenQuality();
    void formatIsKept_data();
    void formatIsKept();
    void refusedInputs_data();
    void refusedInputs();
    void longAnimationKeepsEveryFrame();

private:
    QString fixture(const QString &name) const { return _dir.filePath(name); }
    void makeWithConvert(const QStringList &arguments);

    QTemporaryDir _dir;
    QImage _gradient;
};

void TestPictureCompress::makeWithConvert(const QStringList &arguments)
{
    QCOMPARE(testing::runTool(QStringLiteral("convert"), arguments), 0);
}

void TestPictureCompress::initTestCase()
{
    QVERIFY(_dir.isValid());
    // 4096 colours; a transparent band, a half-transparent band, the rest opaque.
    _gradient = QImage(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int alpha = x < 8 ? 0 : (x < 16 ? 128 : 255);
            _gradient.setPixel(x, y, qRgba(x * 4, y * 4, (x + y) * 2, alpha));
        }
    }
    QVERIFY(_gradient.save(fixture(QStringLiteral("gradient.png"))));
    makeWithConvert({QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("plasma:"),
                     QStringLiteral("-quality"), QStringLiteral("30"), fixture(QStringLiteral("photo.jpg"))});

    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 255, 255), qRgba(255, 255, 0, 255)});
    indexed.fill(0);
    QVERIFY(indexed.save(fixture(QStringLiteral("palette-inside.jpg")), "PNG"));
    makeWithConvert({fixture(QStringLiteral("gradient.png")), fixture(QStringLiteral("gradient.webp"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), QStringLiteral("-alpha"), QStringLiteral("off"),
                     fixture(QStringLiteral("gradient.bmp"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), fixture(QStringLiteral("gradient.tiff"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), QStringLiteral("-define"),
                     QStringLiteral("icon:auto-resize=64,32,16"), fixture(QStringLiteral("gradient.ico"))});
    makeWithConvert({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("16x16"),
                     QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                     fixture(QStringLiteral("three.gif"))});
}

void TestPictureCompress::pngPalette_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("most_colours");

    QTest::newRow("80 gives 227") << 80 << 227;
    QTest::newRow("89 gives 253") << 89 << 253;
    QTest::newRow("50 gives 142") << 50 << 142;
    QTest::newRow("10 gives 28") << 10 << 28;
    QTest::newRow("1 gives 2") << 1 << 2;
}

void TestPictureCompress::pngPalette()
{
    QFETCH(int, quality);
    QFETCH(int, most_colours);
    const QString out = fixture(QStringLiteral("gradient_compressed.png"));
    const JobResult result =
        compress_picture(fixture(QStringLiteral("gradient.png")), out, QStringLiteral(".png"), quality);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, out);

    const PngLayout layout = pngLayout(out);
    QCOMPARE(layout.colour_type, 3);
    QVERIFY2(layout.palette_entries <= most_colours && layout.palette_entries >= qMin(most_colours, 3),
             qPrintable(QString::number(layout.palette_entries)));
    // Transparency survives the palette: tRNS carries each entry's alpha.
    QVERIFY(layout.has_trns);
    const QImage written = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(written.size(), _gradient.size());
    if (quality < 10) {
        return;  // two colours cannot keep three levels of alpha apart
    }
    QCOMPARE(qAlpha(written.pixel(2, 30)), 0);
    QCOMPARE(qAlpha(written.pixel(60, 30)), 255);
    if (quality >= 50) {
        QVERIFY(qAbs(qAlpha(written.pixel(12, 30)) - 128) <= 8);
        QVERIFY(qAbs(qRed(written.pixel(40, 40)) - 160) <= 24);
    }
}

void TestPictureCompress::pngAt95IsOnlyRewritten()
{
    const QString out = fixture(QStringLiteral("gradient_c.png"));
    const JobResult result = compress_picture(fixture(QStringLiteral("gradient.png")), out, QStringLiteral(".png"), 95);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(pngLayout(out).colour_type, 6);
    QCOMPARE(QImage(out).convertToFormat(QImage::Format_ARGB32), _gradient);
}

void TestPictureCompress::jpegIsWrittenAtTheGivenQuality()
{
    const QString out = fixture(QStringLiteral("photo_compressed.jpg"));
    const JobResult result = compress_picture(fixture(QStringLiteral("photo.jpg")), out, QStringLiteral(".jpg"), 80);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(identify(out, QStringLiteral("%Q")), QStringList {QStringLiteral("80")});
}

void TestPictureCompress::formatIsKept_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("formats");  // identify's coder of each frame
    QTest::addColumn<QString>("channels");  // identify's channels of the first frame

    QTest::newRow("palette picture named .jpg becomes an RGB JPEG")
        << QStringLiteral("palette-inside.jpg") << 80 << QStringLiteral("JPEG") << QStringLiteral("srgb");
    QTest::newRow("WEBP keeps its alpha")
        << QStringLiteral("gradient.webp") << 50 << QStringLiteral("WEBP") << QStringLiteral("srgba");
    QTest::newRow("BMP") << QStringLiteral("gradient.bmp") << 50 << QStringLiteral("BMP") << QStringLiteral("srgb");
    QTest::newRow("TIFF") << QStringLiteral("gradient.tiff") << 50 << QStringLiteral("TIFF") << QStringLiteral("srgba");
    QTest::newRow("ICO keeps its entries")
        << QStringLiteral("gradient.ico") << 50 << QStringLiteral("ICO,ICO,ICO") << QStringLiteral("srgba");
    QTest::newRow("animated GIF keeps its frames")
        << QStringLiteral("three.gif") << 50 << QStringLiteral("GIF,GIF,GIF") << QStringLiteral("srgb");
}

void TestPictureCompress::formatIsKept()
{
    QFETCH(QString, input);
    QFETCH(int, quality);
    QFETCH(QString, formats);
    QFETCH(QString, channels);
    const QFileInfo info(fixture(input));
    const QString out = fixture(info.completeBaseName() + QStringLiteral("_compressed.") + info.suffix());
    const JobResult result = compress_picture(info.filePath(), out, QLatin1Char('.') + info.suffix(), quality);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(identify(out, QStringLiteral("%m")).join(QLatin1Char(',')), formats);
    QCOMPARE(identify(out, QStringLiteral("%[channels]")).value(0), channels);
}

void TestPictureCompress::refusedInputs_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("message");

    QTest::newRow("svg") << QStringLiteral(".svg")
                         << QStringLiteral("SVG compression is not supported (Vector format)");
    QTest::newRow("text") << QStringLiteral(".txt") << QStringLiteral("Unsupported format for compression: .txt");
}

void TestPictureCompress::refusedInputs()
{
    QFETCH(QString, ext);
    QFETCH(QString, message);
    const QString input = fixture(QStringLiteral("refused") + ext);
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    file.close();
    const QString out = fixture(QStringLiteral("refused_compressed") + ext);
    const JobResult result = compress_picture(input, out, ext, 50);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    QVERIFY(!QFile::exists(out));
}

// An animation of many small frames (drawn by FFmpeg, which stores them cut down to what
// changed, with transparency and offsets) comes back with every frame as shown and every delay.
void TestPictureCompress::longAnimationKeepsEveryFrame()
{
    const QString input = fixture(QStringLiteral("long.gif"));
    QString errors;
    QCOMPARE(
        testing::runTool(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=32x32:rate=25"),
                          QStringLiteral("-frames:v"), QStringLiteral("400"), input},
                         &errors),
        0);
    const QString out = fixture(QStringLiteral("long_compressed.gif"));
    const JobResult result = compress_picture(input, out, QStringLiteral(".gif"), 50);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(identify(out, QStringLiteral("%T")).size(), 400);
    QCOMPARE(identify(out, QStringLiteral("%T")), identify(input, QStringLiteral("%T")));
    const auto shown = [](const QString &path) {
        QProcess process;
        process.start(QStringLiteral("convert"), {path, QStringLiteral("-coalesce"), QStringLiteral("rgba:-")});
        process.waitForFinished(120000);
        return process.readAllStandardOutput();
    };
    const QByteArray expected = shown(input);
    QCOMPARE(expected.size(), 400 * 32 * 32 * 4);
    QVERIFY(shown(out) == expected);
}

VELMORA_TEST_MAIN(TestPictureCompress)
#include "tst_picturecompress.moc"
