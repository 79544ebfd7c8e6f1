/*
 * Exercises compress_picture through real files: initTestCase writes the fixtures once into a
 * temporary directory that every later test reads from and writes beside, so it must run first.
 * PNG results are inspected at the chunk level by pngLayout and at the pixel level through PSNR,
 * distinct-colour counts and alpha differences. JPEG quality, kept formats, frame counts and
 * delays are read back with ImageMagick's identify and convert. Below quality 95 a PNG is expected
 * back as an indexed palette whose size is bounded by a per-quality table; at 95 it is expected
 * back as lossless RGBA. The convert, identify and ffmpeg tools must be runnable for the fixtures
 * and checks to work.
 */
#include "engine/picture/picturecompress.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace velmora;

namespace {

// The parts of a PNG's structure a palette reduction must get right.
struct PngLayout
{
    // Stays -1 when the file cannot be opened or holds no IHDR chunk, a value no test expects; PNG
    // uses 3 for indexed colour and 6 for truecolour with alpha.
    int colour_type = -1;
    // PLTE data is three bytes per entry, so a 426-byte chunk gives 142; stays 0 when there is no
    // PLTE.
    int palette_entries = 0;
    // Only records that a tRNS chunk exists; its contents are not read.
    bool has_trns = false;
};

// Walks the chunk list: each chunk is a 4-byte big-endian length, a 4-byte type, the data and a
// 4-byte CRC, hence the step of 12 plus the length. An unreadable file returns the defaults.
PngLayout pngLayout(const QString &path)
{
    QFile file(path);
    PngLayout layout;
    if (!file.open(QIODevice::ReadOnly)) {
        return layout;
    }
    const QByteArray data = file.readAll();
    // Starts past the 8-byte signature and stops once fewer than 8 bytes remain, so the length and
    // type of each visited chunk lie inside the data.
    for (int at = 8; at + 8 <= data.size();) {
        const auto length = static_cast<int>(qFromBigEndian<quint32>(data.constData() + at));
        const QByteArray type = data.mid(at + 4, 4);
        if (type == "IHDR") {
            // IHDR data holds width (4 bytes), height (4) and bit depth (1) before the colour
            // type, so that byte is 9 past the data start at at + 8.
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

// Runs ImageMagick's identify; the format string ends in a literal backslash-n that identify turns
// into a newline, so the result has one entry per frame with empty lines dropped. A run that
// prints nothing within the 30-second wait yields an empty list.
QStringList identify(const QString &path, const QString &format)
{
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), format + QStringLiteral("\\n"), path});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Peak signal-to-noise ratio of the colour channels of two opaque pictures of one size, in dB
// (ImageMagick's `compare -metric PSNR`); identical pictures give infinity.
double psnr(const QImage &original, const QImage &written)
{
    // Both sides become RGB32 so that only the colour channels take part; a's size drives the
    // loops, which is why the two pictures must match in size.
    const QImage a = original.convertToFormat(QImage::Format_RGB32);
    const QImage b = written.convertToFormat(QImage::Format_RGB32);
    double squares = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int difference : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                squares += static_cast<double>(difference * difference);
            }
        }
    }
    // The mean is over three channels per pixel; a mean squared error of 1 gives 10 times
    // log10(65025), about 48.1 dB, and each halving of the error adds about 3 dB.
    const double mean = squares / (3.0 * a.width() * a.height());
    return mean == 0.0 ? qInf() : 10.0 * std::log10(255.0 * 255.0 / mean);
}

// Counts distinct ARGB values, so two pixels of one colour but different alpha count twice, and so
// do differently coloured fully clear pixels.
int distinctColours(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            colours.insert(argb.pixel(x, y));
        }
    }
    return colours.size();
}

// The pixels as the eye sees them: a fully transparent pixel has no colour of its own.
QImage shownPixels(const QImage &picture)
{
    // Clear pixels are set to 0 so that two pictures compare equal whatever RGB a palette stores
    // behind its clear entries.
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) == 0) {
                argb.setPixel(x, y, 0);
            }
        }
    }
    return argb;
}

// A window-like picture: a graded title bar, flat panels, anti-aliased rounded buttons, thin
// lines and text, the colours of a desktop screenshot.
QImage screenLike()
{
    // A flat light grey background, so the painted parts below are what bring in the many extra
    // colours.
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(243, 243, 243));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The diagonal gradient over the 28-pixel title bar produces many near colours that a small
    // palette cannot keep exactly.
    QLinearGradient title(0, 0, 320, 28);
    title.setColorAt(0.0, QColor(32, 48, 74));
    title.setColorAt(1.0, QColor(96, 128, 176));
    painter.fillRect(0, 0, 320, 28, title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, 300, 28), Qt::AlignVCenter, QStringLiteral("Velmora - 7 files"));
    // Four rows 38 pixels apart from y = 38, the last spanning 152 to 190 within the 200-pixel
    // height; each row's circle takes the hue 0, 70, 140 or 210.
    for (int row = 0; row < 4; ++row) {
        const int top = 38 + row * 38;
        painter.setPen(QColor(220, 220, 220));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(6.5, top + 0.5, 307, 32), 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(row * 70, 160, 200));
        painter.drawEllipse(QRectF(12, top + 6, 20, 20));
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QRect(40, top, 150, 32), Qt::AlignVCenter, QStringLiteral("picture_%1.png").arg(row + 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 95, 184));
        painter.drawRoundedRect(QRectF(236, top + 6, 70, 20), 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(QRect(236, top + 6, 70, 20), Qt::AlignCenter, QStringLiteral("Convert"));
    }
    return picture;
}

// `count` colours, each a band of its own; with alpha, every fifth band half-transparent or
// clear.
QImage fewColours(int count, bool with_alpha)
{
    // Each colour is a band three pixels wide and twelve tall, so the picture is count x 3 pixels
    // wide.
    QImage picture(count * 3, 12, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x) {
        const int i = x / 3;
        // Band i is opaque unless alpha is wanted and i is a multiple of 5: then bands 0, 10, 20
        // are clear and bands 5, 15, 25 carry alpha 128.
        const int alpha = !with_alpha || i % 5 != 0 ? 255 : (i % 10 == 0 ? 0 : 128);
        for (int y = 0; y < picture.height(); ++y) {
            // Because 7 is odd, i * 7 % 256 differs for every i below 256, so the red channel
            // alone keeps up to 256 bands distinct; that is what lets distinctColours equal count.
            picture.setPixel(x, y, qRgba(i * 7 % 256, i * 13 % 256, i * 29 % 256, alpha));
        }
    }
    return picture;
}

}  // namespace

// Each slot takes its fixtures by name from _dir; the _data slots feed rows to the slot of the
// same name through QFETCH.
class TestPictureCompress final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pngPalette_data();
    void pngPalette();
    void pngAt95IsOnlyRewritten();
    void pngPaletteKeepsDetail_data();
    void pngPaletteKeepsDetail();
    void pngWithFewColoursIsExact_data();
    void pngWithFewColoursIsExact();
    void pngKeepsSoftTransparency();
    void jpegIsWrittenAtTheGivenQuality();
    void formatIsKept_data();
    void formatIsKept();
    void refusedInputs_data();
    void refusedInputs();
    void longAnimationKeepsEveryFrame();

private:
    // Paths are inside _dir, so fixtures and outputs sit side by side and are removed with the
    // directory.
    QString fixture(const QString &name) const { return _dir.filePath(name); }
    // The exit code must be 0; on failure QCOMPARE records it and returns from this helper only,
    // so the calling test goes on.
    void makeWithConvert(const QStringList &arguments);
    // The PNG compress writes for the picture at the quality; null when it failed.
    QImage compressedPng(const QImage &picture, const QString &name, int quality);

    // Holds every fixture and output for the lifetime of the test object.
    QTemporaryDir _dir;
    // Kept in memory as the exact reference for the lossless quality-95 case and for pngPalette's
    // size check.
    QImage _gradient;
};

void TestPictureCompress::makeWithConvert(const QStringList &arguments)
{
    QCOMPARE(testing::runTool(QStringLiteral("convert"), arguments), 0);
}

// Saves the picture as name.png, compresses it into name_compressed.png and accepts only a
// successful result whose file is an indexed PNG; for anything else it logs the message and colour
// type and returns a null image, which each caller tests with isNull.
QImage TestPictureCompress::compressedPng(const QImage &picture, const QString &name, int quality)
{
    const QString input = fixture(name + QStringLiteral(".png"));
    const QString out = fixture(name + QStringLiteral("_compressed.png"));
    if (!picture.save(input)) {
        return {};
    }
    const JobResult result = compress_picture(input, out, QStringLiteral(".png"), quality);
    // A PNG that is not colour type 3 counts as failure even when compress_picture reports
    // success.
    if (!result.success || pngLayout(out).colour_type != 3) {
        qWarning() << result.message << pngLayout(out).colour_type;
        return {};
    }
    return QImage(out);
}

void TestPictureCompress::initTestCase()
{
    QVERIFY(_dir.isValid());
    // 4096 colours; a transparent band, a half-transparent band, the rest opaque.
    _gradient = QImage(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Columns 0 to 7 are clear, 8 to 15 carry alpha 128 and the rest are opaque;
            // pngPalette samples x = 2, 12 and 60, one in each band.
            const int alpha = x < 8 ? 0 : (x < 16 ? 128 : 255);
            // Red is x * 4 and green y * 4, so column 40 has red 160, the value pngPalette reads
            // back at (40, 40).
            _gradient.setPixel(x, y, qRgba(x * 4, y * 4, (x + y) * 2, alpha));
        }
    }
    // Saved to disk because the conversions below and the PNG tests all start from this file.
    QVERIFY(_gradient.save(fixture(QStringLiteral("gradient.png"))));
    // A plasma saved at JPEG quality 30 serves as the source of the JPEG quality test.
    makeWithConvert({QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("plasma:"),
                     QStringLiteral("-quality"), QStringLiteral("30"), fixture(QStringLiteral("photo.jpg"))});

    // A two-entry indexed picture saved as PNG data under a .jpg name, so contents and extension
    // disagree; formatIsKept expects a JPEG to come out.
    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 255, 255), qRgba(255, 255, 0, 255)});
    indexed.fill(0);
    QVERIFY(indexed.save(fixture(QStringLiteral("palette-inside.jpg")), "PNG"));
    // The WEBP and TIFF copies keep the gradient's alpha, the BMP has alpha switched off and the
    // ICO holds 64, 32 and 16 pixel entries; formatIsKept checks channels and entry counts against
    // these.
    makeWithConvert({fixture(QStringLiteral("gradient.png")), fixture(QStringLiteral("gradient.webp"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), QStringLiteral("-alpha"), QStringLiteral("off"),
                     fixture(QStringLiteral("gradient.bmp"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), fixture(QStringLiteral("gradient.tiff"))});
    makeWithConvert({fixture(QStringLiteral("gradient.png")), QStringLiteral("-define"),
                     QStringLiteral("icon:auto-resize=64,32,16"), fixture(QStringLiteral("gradient.ico"))});
    // Three 16 x 16 solid frames with a delay of 10 make the animated GIF whose three frames
    // formatIsKept must find again.
    makeWithConvert({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("16x16"),
                     QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                     fixture(QStringLiteral("three.gif"))});
}

void TestPictureCompress::pngPalette_data()
{
    // quality is passed to compress_picture; most_colours is the largest PLTE size allowed at that
    // quality.
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("most_colours");

    QTest::newRow("80 gives 227") << 80 << 227;
    QTest::newRow("89 gives 253") << 89 << 253;
    QTest::newRow("50 gives 142") << 50 << 142;
    QTest::newRow("10 gives 28") << 10 << 28;
    // At quality 1 the lower bound qMin(2, 3) equals the upper one, so the palette must hold
    // exactly two entries.
    QTest::newRow("1 gives 2") << 1 << 2;
}

void TestPictureCompress::pngPalette()
{
    QFETCH(int, quality);
    QFETCH(int, most_colours);
    // Every row writes to the same output name, so each row overwrites the previous row's file.
    const QString out = fixture(QStringLiteral("gradient_compressed.png"));
    const JobResult result =
        compress_picture(fixture(QStringLiteral("gradient.png")), out, QStringLiteral(".png"), quality);
    QVERIFY2(result.success, qPrintable(result.message));
    // On success the message carries the output path.
    QCOMPARE(result.message, out);

    const PngLayout layout = pngLayout(out);
    QCOMPARE(layout.colour_type, 3);
    // The palette may not exceed the row's bound and must hold at least three entries, or both
    // entries at quality 1, enough for the gradient's clear, half and opaque levels.
    QVERIFY2(layout.palette_entries <= most_colours && layout.palette_entries >= qMin(most_colours, 3),
             qPrintable(QString::number(layout.palette_entries)));
    // Transparency survives the palette: tRNS carries each entry's alpha.
    QVERIFY(layout.has_trns);
    // Decoding with Qt checks that the indexed file is readable and keeps the 64 x 64 size.
    const QImage written = QImage(out).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(written.size(), _gradient.size());
    // Among the table's rows only quality 1 returns here.
    if (quality < 10) {
        return;  // two colours cannot keep three levels of alpha apart
    }
    // x = 2 lies in the clear band and x = 60 in the opaque band; both must keep their alpha
    // exactly.
    QCOMPARE(qAlpha(written.pixel(2, 30)), 0);
    QCOMPARE(qAlpha(written.pixel(60, 30)), 255);
    if (quality >= 50) {
        // x = 12 lies in the alpha-128 band and must stay within 8 of 128; red at x = 40 must stay
        // within 24 of 160.
        QVERIFY(qAbs(qAlpha(written.pixel(12, 30)) - 128) <= 8);
        QVERIFY(qAbs(qRed(written.pixel(40, 40)) - 160) <= 24);
    }
}

void TestPictureCompress::pngAt95IsOnlyRewritten()
{
    // A different output name from pngPalette, so the two tests never read each other's file.
    const QString out = fixture(QStringLiteral("gradient_c.png"));
    const JobResult result = compress_picture(fixture(QStringLiteral("gradient.png")), out, QStringLiteral(".png"), 95);
    QVERIFY2(result.success, qPrintable(result.message));
    // Colour type 6 is truecolour with alpha: at 95 no palette is built.
    QCOMPARE(pngLayout(out).colour_type, 6);
    // Equality with the in-memory gradient means every colour and alpha came through unchanged.
    QCOMPARE(QImage(out).convertToFormat(QImage::Format_ARGB32), _gradient);
}

void TestPictureCompress::pngPaletteKeepsDetail_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("most_colours");
    // least_psnr is the lowest PSNR the written picture may reach against the original.
    QTest::addColumn<double>("least_psnr");  // dB

    // The floors lie above what an octree palette of the same size reaches on these pictures:
    // 47.7, 31.3, 30.5 and 31.8 dB.
    QTest::newRow("screen at 50") << QStringLiteral("screen") << 50 << 142 << 50.0;
    QTest::newRow("screen at 10") << QStringLiteral("screen") << 10 << 28 << 36.0;
    QTest::newRow("photo at 50") << QStringLiteral("photo") << 50 << 142 << 31.0;
    QTest::newRow("photo at 80") << QStringLiteral("photo") << 80 << 227 << 32.4;
}

void TestPictureCompress::pngPaletteKeepsDetail()
{
    QFETCH(QString, picture);
    QFETCH(int, quality);
    QFETCH(int, most_colours);
    QFETCH(double, least_psnr);
    QImage original;
    // "screen" uses the painted window; any other value regenerates a plasma fractal.
    if (picture == QLatin1String("screen")) {
        original = screenLike();
    } else {
        // A fixed seed of 7 gives the same 160 x 120 plasma each run, so the PSNR floors stay
        // comparable; -depth 8 keeps it at 8 bits per channel.
        makeWithConvert({QStringLiteral("-seed"), QStringLiteral("7"), QStringLiteral("-size"),
                         QStringLiteral("160x120"), QStringLiteral("plasma:fractal"), QStringLiteral("-depth"),
                         QStringLiteral("8"), fixture(QStringLiteral("plasma.png"))});
        original = QImage(fixture(QStringLiteral("plasma.png")));
    }
    // The original must hold more colours than the palette may, or no colour reduction would be
    // exercised.
    QVERIFY(distinctColours(original) > most_colours);
    // The row's picture name becomes the file name, so the screen and photo rows write separate
    // inputs.
    const QImage written = compressedPng(original, picture, quality);
    QVERIFY(!written.isNull());
    // Counts the colours actually present in the decoded output.
    QVERIFY2(distinctColours(written) <= most_colours, qPrintable(QString::number(distinctColours(written))));
    const double measured = psnr(original, written);
    QVERIFY2(measured >= least_psnr, qPrintable(QString::number(measured, 'f', 2)));
}

void TestPictureCompress::pngWithFewColoursIsExact_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("with_alpha");
    QTest::addColumn<int>("quality");

    QTest::newRow("40 opaque colours at 50") << 40 << false << 50;
    QTest::newRow("40 colours with alpha at 50") << 40 << true << 50;
    // 142 colours at quality 50 equals the bound pngPalette's table gives for 50, so the palette
    // is filled without merging any colour.
    QTest::newRow("as many colours as the palette at 50") << 142 << false << 50;
    // Two colours at quality 1 fill the two-entry palette exactly.
    QTest::newRow("two colours at 1") << 2 << false << 1;
}

// A picture the palette can hold whole comes back pixel for pixel.
void TestPictureCompress::pngWithFewColoursIsExact()
{
    QFETCH(int, colours);
    QFETCH(bool, with_alpha);
    QFETCH(int, quality);
    const QImage original = fewColours(colours, with_alpha);
    // Confirms the generator made as many distinct colours as asked before the palette is tested.
    QCOMPARE(distinctColours(original), colours);
    const QImage written = compressedPng(original, QStringLiteral("few"), quality);
    QVERIFY(!written.isNull());
    // Clear bands only need to stay clear; their stored RGB is not compared because shownPixels
    // zeroes it on both sides.
    QCOMPARE(shownPixels(written), shownPixels(original));
}

// Smooth edges and a shadow of many alpha levels: what is clear stays clear, what is opaque
// stays opaque, and the levels between stay close.
void TestPictureCompress::pngKeepsSoftTransparency()
{
    QImage original(160, 120, QImage::Format_ARGB32);
    // Starts clear so that pixels outside every shape have alpha 0 and must keep it.
    original.fill(Qt::transparent);
    {
        QPainter painter(&original);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shadow's alpha falls from 160 at its centre to 0 at radius 60, giving many
        // intermediate levels.
        QRadialGradient shadow(QPointF(84, 64), 60);
        shadow.setColorAt(0.0, QColor(0, 0, 0, 160));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.fillRect(original.rect(), shadow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(47, 111, 208));
        // Fractional coordinates and rounded corners give anti-aliased edges with partial alpha
        // around an opaque shape.
        painter.drawRoundedRect(QRectF(30.3, 20.3, 90, 70), 14, 14);
        // Alpha 150 laid over the shape and the shadow blends into further levels.
        painter.setBrush(QColor(230, 60, 40, 150));
        painter.drawEllipse(QRectF(80.5, 40.5, 60, 60));
    }
    // A null result converts to another null image, so the check below still catches a failed
    // compression.
    const QImage written = compressedPng(original, QStringLiteral("soft"), 50).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!written.isNull());
    int worst_alpha = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const int before = qAlpha(original.pixel(x, y));
            const int after = qAlpha(written.pixel(x, y));
            // Clear and opaque pixels must match exactly; every pixel also counts toward the worst
            // difference.
            if (before == 0 || before == 255) {
                QCOMPARE(after, before);
            }
            worst_alpha = qMax(worst_alpha, qAbs(after - before));
        }
    }
    // No pixel's alpha may move by more than 16 levels.
    QVERIFY2(worst_alpha <= 16, qPrintable(QString::number(worst_alpha)));
}

void TestPictureCompress::jpegIsWrittenAtTheGivenQuality()
{
    const QString out = fixture(QStringLiteral("photo_compressed.jpg"));
    const JobResult result = compress_picture(fixture(QStringLiteral("photo.jpg")), out, QStringLiteral(".jpg"), 80);
    QVERIFY2(result.success, qPrintable(result.message));
    // %Q prints the JPEG quality identify estimates for the file; exactly 80 must come back for
    // the requested 80.
    QCOMPARE(identify(out, QStringLiteral("%Q")), QStringList {QStringLiteral("80")});
}

void TestPictureCompress::formatIsKept_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("formats");  // identify's coder of each frame
    QTest::addColumn<QString>("channels");  // identify's channels of the first frame

    // The source holds PNG data under a .jpg name; the output must be a true JPEG with three
    // channels.
    QTest::newRow("palette picture named .jpg becomes an RGB JPEG")
        << QStringLiteral("palette-inside.jpg") << 80 << QStringLiteral("JPEG") << QStringLiteral("srgb");
    QTest::newRow("WEBP keeps its alpha")
        << QStringLiteral("gradient.webp") << 50 << QStringLiteral("WEBP") << QStringLiteral("srgba");
    // The BMP fixture was written with alpha off, hence srgb.
    QTest::newRow("BMP") << QStringLiteral("gradient.bmp") << 50 << QStringLiteral("BMP") << QStringLiteral("srgb");
    QTest::newRow("TIFF") << QStringLiteral("gradient.tiff") << 50 << QStringLiteral("TIFF") << QStringLiteral("srgba");
    // One identify line per entry, so the fixture's three sizes must all be present.
    QTest::newRow("ICO keeps its entries")
        << QStringLiteral("gradient.ico") << 50 << QStringLiteral("ICO,ICO,ICO") << QStringLiteral("srgba");
    // Three lines mean the three frames survive.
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
    // The output keeps the input's suffix with _compressed added, so gradient.ico becomes
    // gradient_compressed.ico.
    const QString out = fixture(info.completeBaseName() + QStringLiteral("_compressed.") + info.suffix());
    // The extension handed over comes from the name, not the content, which is how
    // palette-inside.jpg is treated as JPEG.
    const JobResult result = compress_picture(info.filePath(), out, QLatin1Char('.') + info.suffix(), quality);
    QVERIFY2(result.success, qPrintable(result.message));
    // identify prints one coder per frame; joined with commas they must equal the row's list.
    QCOMPARE(identify(out, QStringLiteral("%m")).join(QLatin1Char(',')), formats);
    // Only the first frame's channels are compared.
    QCOMPARE(identify(out, QStringLiteral("%[channels]")).value(0), channels);
}

void TestPictureCompress::refusedInputs_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("message");

    QTest::newRow("svg") << QStringLiteral(".svg")
                         << QStringLiteral("SVG compression is not supported (Vector format)");
    // An unknown extension gets a message naming it.
    QTest::newRow("text") << QStringLiteral(".txt") << QStringLiteral("Unsupported format for compression: .txt");
}

void TestPictureCompress::refusedInputs()
{
    QFETCH(QString, ext);
    QFETCH(QString, message);
    const QString input = fixture(QStringLiteral("refused") + ext);
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both rows write the same SVG text, so refusal depends on the extension passed in, whatever
    // the content.
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    file.close();
    const QString out = fixture(QStringLiteral("refused_compressed") + ext);
    const JobResult result = compress_picture(input, out, ext, 50);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    // A refused job must not create the output file.
    QVERIFY(!QFile::exists(out));
}

// An animation of many small frames (drawn by FFmpeg, which stores them cut down to what
// changed, with transparency and offsets) comes back with every frame as shown and every delay.
void TestPictureCompress::longAnimationKeepsEveryFrame()
{
    const QString input = fixture(QStringLiteral("long.gif"));
    QString errors;
    // FFmpeg's test source at 32 x 32 and 25 frames per second for 400 frames gives a GIF of many
    // frames; -y lets a rerun overwrite it.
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
    // %T prints each frame's delay, so 400 lines mean 400 frames.
    QCOMPARE(identify(out, QStringLiteral("%T")).size(), 400);
    // The delays must match the input frame by frame and in order.
    QCOMPARE(identify(out, QStringLiteral("%T")), identify(input, QStringLiteral("%T")));
    const auto shown = [](const QString &path) {
        QProcess process;
        // -coalesce composes each frame over the frames before it and rgba:- writes the result as
        // raw RGBA bytes to standard output, so two GIFs that store frames differently compare by
        // what is shown.
        process.start(QStringLiteral("convert"), {path, QStringLiteral("-coalesce"), QStringLiteral("rgba:-")});
        process.waitForFinished(120000);
        return process.readAllStandardOutput();
    };
    const QByteArray expected = shown(input);
    // 400 frames of 32 x 32 pixels at 4 bytes give 1,638,400 bytes, showing the input decoded in
    // full before it serves as reference.
    QCOMPARE(expected.size(), 400 * 32 * 32 * 4);
    QVERIFY(shown(out) == expected);
}

VELMORA_TEST_MAIN(TestPictureCompress)
#include "tst_picturecompress.moc"
