/*
 * Exercises convert_with_image_library, which turns one raster file into another format named by a
 * target such as "png", "jpg", "ico", "webp" or "svg", steered by ConversionOptions fields for
 * background colour, GIF frame, resolution and icon size. initTestCase writes the shared sources
 * into _dir with Qt, ImageMagick's convert or FFmpeg, and each test writes its result into the
 * separate _out directory. Results are read back with QImageReader, with identify through the
 * local helper, or by parsing bytes directly, as for the ICO header and the SVG wrapper. Cases
 * cover flattening transparency for JPEG, picking the composed GIF frame, shrink-only resizing,
 * icon entry sets, PNG layout and density, default JPEG quality, refusals and file names holding
 * library syntax.
 */
#include "engine/picture/rasterconvert.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// What identify prints for a file, one line per frame.
QStringList identify(const QString &path, const QString &format)
{
    // The format's literal backslash-n is expanded by identify into the line break; empty lines
    // are dropped, so a run that prints nothing within the 30-second wait yields an empty list.
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), format + QStringLiteral("\\n"), path});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Compares only red, green and blue, each within the tolerance, and ignores alpha; with the
// default 8, a JPEG pixel of (250, 4, 3) still counts as near Qt::red.
bool near(QRgb actual, QColor expected, int tolerance = 8)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

// Used in failure messages so a wrong pixel shows all four channels.
QString describe(QRgb pixel)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel)).arg(qAlpha(pixel));
}

}  // namespace

// Slots ending in _data supply rows that QFETCH reads in the slot of the same name; sources come
// from _dir and results go to _out.
class TestPictureConvert final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void jpegTarget_data();
    void jpegTarget();
    void gifFrameIsTheShownFrame_data();
    void gifFrameIsTheShownFrame();
    void gifFirstFrameKeepsItsCanvas();
    void pngResolutionOnlyShrinks_data();
    void pngResolutionOnlyShrinks();
    void iconHoldsThePictureAndSmallerStandardSizes_data();
    void iconHoldsThePictureAndSmallerStandardSizes();
    void smallPicturesAreNeverEnlarged_data();
    void smallPicturesAreNeverEnlarged();
    void svgWrapperEmbedsThePicture();
    void pngLayoutFollowsThePicture_data();
    void pngLayoutFollowsThePicture();
    void webpAndOtherInputs_data();
    void webpAndOtherInputs();
    void jpegQualityIsNotCopiedFromTheSource();
    void unsupportedTarget();
    void pathsWithLibrarySyntaxAreJustNames();

private:
    QString fixture(const QString &name) const { return _dir.filePath(name); }
    QString output(const QString &name) const { return _out.filePath(name); }
    void makeWithConvert(const QStringList &arguments);

    // Sources written by initTestCase, and by some tests just before they convert.
    QTemporaryDir _dir;
    // Outputs only, so a listing of it sees results and no sources; several tests reuse one output
    // name and overwrite it.
    QTemporaryDir _out;
};

// A non-zero exit from convert fails the test; QCOMPARE returns from this helper only, so the
// caller keeps running. The tool's error text is collected in errors.
void TestPictureConvert::makeWithConvert(const QStringList &arguments)
{
    QString errors;
    QCOMPARE(testing::runTool(QStringLiteral("convert"), arguments, &errors), 0);
}

void TestPictureConvert::initTestCase()
{
    // Both directories must exist before any fixture is written.
    QVERIFY(_dir.isValid() && _out.isValid());
    // Left half opaque red, right half fully transparent (black underneath).
    QImage half(20, 20, QImage::Format_ARGB32);
    // The transparent fill leaves the right half at alpha 0 over black, which a JPEG target must
    // replace with the background rather than show as black.
    half.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            half.setPixel(x, y, qRgba(255, 0, 0, 255));
        }
    }
    QVERIFY(half.save(fixture(QStringLiteral("transparent.png"))));
    // The GIF copy stores the clear half as a transparent palette colour, a second route to the
    // same flattening case.
    makeWithConvert({fixture(QStringLiteral("transparent.png")), fixture(QStringLiteral("transparent.gif"))});

    // A palette PNG (colour type 3) whose second entry is transparent.
    QImage indexed(20, 20, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 255, 255), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Columns 0 to 9 use the opaque blue entry and 10 to 19 the transparent one, matching
            // jpegTarget's left and right samples.
            indexed.setPixel(x, y, x < 10 ? 0 : 1);
        }
    }
    QVERIFY(indexed.save(fixture(QStringLiteral("palette.png"))));

    QImage opaque(30, 10, QImage::Format_RGB32);
    opaque.fill(QColor(0, 128, 0));
    // 30 x 10 opaque green; jpegTarget expects it unchanged by any background, and
    // webpAndOtherInputs converts it into every source format.
    QVERIFY(opaque.save(fixture(QStringLiteral("opaque.png"))));
    // -type Palette writes the same green as an indexed GIF with no transparency.
    makeWithConvert({fixture(QStringLiteral("opaque.png")), QStringLiteral("-type"), QStringLiteral("Palette"),
                     fixture(QStringLiteral("opaque.gif"))});

    // Ten frames; frame 3 only paints a yellow square onto frame 2's blue.
    makeWithConvert({QStringLiteral("-dispose"),        QStringLiteral("none"),
                     QStringLiteral("-size"),           QStringLiteral("20x20"),
                     QStringLiteral("xc:red"),          QStringLiteral("xc:lime"),
                     QStringLiteral("xc:blue"),         QStringLiteral("("),
                     QStringLiteral("-size"),           QStringLiteral("5x5"),
                     QStringLiteral("xc:yellow"),       QStringLiteral("-repage"),
                     QStringLiteral("+10+10"),          QStringLiteral(")"),
                     QStringLiteral("-size"),           QStringLiteral("20x20"),
                     QStringLiteral("xc:cyan"),         QStringLiteral("xc:magenta"),
                     QStringLiteral("xc:white"),        QStringLiteral("xc:black"),
                     QStringLiteral("xc:gray"),         QStringLiteral("xc:orange"),
                     fixture(QStringLiteral("ten.gif"))});

    // 200 x 100 is wider than tall, so pngResolutionOnlyShrinks can check that the tighter side of
    // a box sets the scale.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(QColor(10, 20, 30));
    QVERIFY(wide.save(fixture(QStringLiteral("wide.png"))));
    // A 100 x 50 half-transparent orange, the size smallPicturesAreNeverEnlarged must see come
    // back in every format.
    QImage icon_source(100, 50, QImage::Format_ARGB32);
    icon_source.fill(QColor(200, 100, 0, 128));
    QVERIFY(icon_source.save(fixture(QStringLiteral("100x50.png"))));
    // Each listed format is written from the same PNG, giving inputs of one size; the GIF copy is
    // made separately below.
    for (const char *ext : {"jpg", "bmp", "webp", "tiff", "ico"}) {
        makeWithConvert(
            {fixture(QStringLiteral("100x50.png")), fixture(QStringLiteral("100x50.") + QLatin1String(ext))});
    }
    // FFmpeg writes a one-frame GIF without ImageMagick's slow palette set-up.
    QVERIFY(testing::makeWithFfmpeg(
        {QStringLiteral("-i"), fixture(QStringLiteral("100x50.png")), fixture(QStringLiteral("100x50.gif"))}));
    // 600 x 300 exceeds the 256-pixel icon limit, used for the Auto icon row that must shrink.
    QImage big(600, 300, QImage::Format_RGB32);
    big.fill(Qt::gray);
    QVERIFY(big.save(fixture(QStringLiteral("600x300.png"))));
}

void TestPictureConvert::jpegTarget_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QVariant>("bg_color");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");

    // An invalid QVariant marks rows where bg_color stays unset, which those rows expect to give
    // white.
    const QVariant none;
    QTest::newRow("transparent PNG over white")
        << QStringLiteral("transparent.png") << none << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("transparent PNG over a chosen colour")
        << QStringLiteral("transparent.png") << QVariant(QStringLiteral("#00FF00")) << QColor(Qt::red)
        << QColor(0, 255, 0);
    QTest::newRow("palette GIF with a transparent colour")
        << QStringLiteral("transparent.gif") << none << QColor(Qt::red) << QColor(Qt::white);
    // The palette PNG's transparent half must take the chosen #202020, that is 32, 32, 32.
    QTest::newRow("palette PNG with tRNS") << QStringLiteral("palette.png") << QVariant(QStringLiteral("#202020"))
                                           << QColor(Qt::blue) << QColor(32, 32, 32);
    // A fully opaque picture has nothing to flatten, so the chosen magenta must not appear.
    QTest::newRow("opaque PNG ignores the colour")
        << QStringLiteral("opaque.png") << QVariant(QStringLiteral("#FF00FF")) << QColor(0, 128, 0)
        << QColor(0, 128, 0);
    QTest::newRow("opaque palette GIF") << QStringLiteral("opaque.gif") << none << QColor(0, 128, 0)
                                        << QColor(0, 128, 0);
}

void TestPictureConvert::jpegTarget()
{
    QFETCH(QString, input);
    QFETCH(QVariant, bg_color);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    ConversionOptions options;
    // Only valid rows set the option, so the others exercise the converter's default.
    if (bg_color.isValid()) {
        options.bg_color = bg_color.toString();
    }
    const QString out = output(QStringLiteral("jpeg-target.jpg"));
    // The source extension keeps its dot while the target is given without one, as in every call
    // here.
    const QString ext = QLatin1Char('.') + QFileInfo(input).suffix();
    const JobResult result = convert_with_image_library(fixture(input), out, ext, QStringLiteral("jpg"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    // On success the message is the output path.
    QCOMPARE(result.message, out);

    QImageReader reader(out);
    // The content must decode as JPEG, not merely carry the .jpg name.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage written = reader.read();
    QVERIFY(!written.hasAlphaChannel());
    // Each row with differing sides includes a non-grey colour, so an all-grey result would mean
    // colour was lost; rows with equal sides skip this.
    QVERIFY(written.allGray() == false || left == right);
    const int width = written.width();
    // x = 2 lies in the left half and width - 3 (17 for the 20-pixel fixtures) in the right half,
    // both well away from where the halves meet.
    QVERIFY2(near(written.pixel(2, 5), left), qPrintable(describe(written.pixel(2, 5))));
    QVERIFY2(near(written.pixel(width - 3, 5), right), qPrintable(describe(written.pixel(width - 3, 5))));
    // Three colour components, whatever the source's mode.
    QCOMPARE(identify(out, QStringLiteral("%[channels]")), QStringList {QStringLiteral("srgb")});
}

void TestPictureConvert::gifFrameIsTheShownFrame_data()
{
    // An invalid QVariant leaves gif_frame unset.
    QTest::addColumn<QVariant>("gif_frame");
    QTest::addColumn<QColor>("corner");
    QTest::addColumn<QColor>("inside");

    QTest::newRow("no frame chosen") << QVariant() << QColor(Qt::red) << QColor(Qt::red);
    // Frames count from 0, so frame 3 is the yellow 5 x 5 square at offset (10, 10) drawn over
    // frame 2's blue: the corner stays blue and (12, 12) turns yellow.
    QTest::newRow("frame 3 over frame 2") << QVariant(3) << QColor(Qt::blue) << QColor(Qt::yellow);
    // Frame 9 is the last of the ten, orange.
    QTest::newRow("frame 9") << QVariant(9) << QColor(255, 165, 0) << QColor(255, 165, 0);
    // A frame number beyond the ten falls back to the first, red.
    QTest::newRow("frame 50 is the first") << QVariant(50) << QColor(Qt::red) << QColor(Qt::red);
}

void TestPictureConvert::gifFrameIsTheShownFrame()
{
    QFETCH(QVariant, gif_frame);
    QFETCH(QColor, corner);
    QFETCH(QColor, inside);
    ConversionOptions options;
    if (gif_frame.isValid()) {
        options.gif_frame = gif_frame.toInt();
    }
    const QString out = output(QStringLiteral("frame.png"));
    const JobResult result = convert_with_image_library(fixture(QStringLiteral("ten.gif")), out, QStringLiteral(".gif"),
                                                        QStringLiteral("png"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    const QImage written(out);
    // The frame comes out on the full 20 x 20 canvas even though frame 3 itself is only 5 x 5.
    QCOMPARE(written.size(), QSize(20, 20));
    // PNG output is lossless, so a tolerance of 2 suffices.
    QVERIFY2(near(written.pixel(0, 0), corner, 2), qPrintable(describe(written.pixel(0, 0))));
    QVERIFY2(near(written.pixel(12, 12), inside, 2), qPrintable(describe(written.pixel(12, 12))));

    // The chosen frame is the one wrapped into an SVG too.
    const QString svg = output(QStringLiteral("frame.svg"));
    QVERIFY(convert_with_image_library(fixture(QStringLiteral("ten.gif")), svg, QStringLiteral(".gif"),
                                       QStringLiteral("svg"), options)
                .success);
    QFile svg_file(svg);
    QVERIFY(svg_file.open(QIODevice::ReadOnly));
    const QByteArray text = svg_file.readAll();
    // The payload starts after the seven characters of "base64," and runs to the next double
    // quote.
    const int start = text.indexOf("base64,") + 7;
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(text.mid(start, text.indexOf('"', start) - start)));
    // The embedded picture must show the same composed frame as the PNG.
    QVERIFY(near(embedded.pixel(12, 12), inside, 2));
}

void TestPictureConvert::gifFirstFrameKeepsItsCanvas()
{
    // A first frame that covers only a corner of a 20 x 20 canvas.
    const QString input = fixture(QStringLiteral("corner.gif"));
    // -repage 20x20+10+10 sets a 20 x 20 canvas with the 5 x 5 red frame at offset (10, 10),
    // covering pixels 10 to 14 in each direction.
    makeWithConvert({QStringLiteral("-size"), QStringLiteral("5x5"), QStringLiteral("xc:red"),
                     QStringLiteral("-repage"), QStringLiteral("20x20+10+10"), input});
    const QString out = output(QStringLiteral("corner.png"));
    const JobResult result = convert_with_image_library(input, out, QStringLiteral(".gif"), QStringLiteral("png"), {});
    QVERIFY2(result.success, qPrintable(result.message));
    const QImage written(out);
    // The output takes the canvas size, not the frame's 5 x 5.
    QCOMPARE(written.size(), QSize(20, 20));
    // (12, 12) lies inside the red frame.
    QVERIFY(near(written.pixel(12, 12), QColor(Qt::red), 2));
}

void TestPictureConvert::pngResolutionOnlyShrinks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QSize>("expected");

    // 200 x 100 into 100 x 100 scales by the smaller of 100/200 and 100/100, that is 0.5, giving
    // 100 x 50.
    QTest::newRow("wide into a square") << QStringLiteral("wide.png") << QStringLiteral("100x100") << QSize(100, 50);
    // Here 20/100 = 0.2 is smaller than 1280/200, so 200 x 100 becomes 40 x 20.
    QTest::newRow("height limits") << QStringLiteral("wide.png") << QStringLiteral("1280x20") << QSize(40, 20);
    // Both ratios exceed 1, and the picture keeps its 200 x 100 instead of being enlarged.
    QTest::newRow("never enlarged") << QStringLiteral("wide.png") << QStringLiteral("1280x720") << QSize(200, 100);
    // The 20 x 20 GIF frame fits a 10 x 10 box exactly at half size.
    QTest::newRow("GIF to PNG") << QStringLiteral("ten.gif") << QStringLiteral("10x10") << QSize(10, 10);
}

void TestPictureConvert::pngResolutionOnlyShrinks()
{
    QFETCH(QString, input);
    QFETCH(QString, resolution);
    QFETCH(QSize, expected);
    ConversionOptions options;
    // resolution is a "WxH" string giving the box the picture must fit into.
    options.resolution = resolution;
    const QString out = output(QStringLiteral("shrunk.png"));
    const JobResult result = convert_with_image_library(
        fixture(input), out, QLatin1Char('.') + QFileInfo(input).suffix(), QStringLiteral("png"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(QImage(out).size(), expected);
}

void TestPictureConvert::iconHoldsThePictureAndSmallerStandardSizes_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("ico_size");
    QTest::addColumn<QStringList>("entries");

    // Auto keeps the picture's own 100 x 50 and adds each smaller standard width, 64, 48, 32, 24
    // and 16, with the 2:1 ratio kept.
    QTest::newRow("Auto keeps 100x50") << QStringLiteral("100x50.png") << QStringLiteral("Auto")
                                       << QStringList {QStringLiteral("100x50"), QStringLiteral("64x32"),
                                                       QStringLiteral("48x24"),  QStringLiteral("32x16"),
                                                       QStringLiteral("24x12"),  QStringLiteral("16x8")};
    // A named size is used even when larger than the picture, and all its entries are square.
    QTest::newRow("256x256 from 100x50") << QStringLiteral("100x50.png") << QStringLiteral("256x256")
                                         << QStringList {QStringLiteral("256x256"), QStringLiteral("128x128"),
                                                         QStringLiteral("64x64"),   QStringLiteral("48x48"),
                                                         QStringLiteral("32x32"),   QStringLiteral("24x24"),
                                                         QStringLiteral("16x16")};
    QTest::newRow("32x32") << QStringLiteral("100x50.png") << QStringLiteral("32x32")
                           << QStringList {QStringLiteral("32x32"), QStringLiteral("24x24"), QStringLiteral("16x16")};
    QTest::newRow("16x16 alone") << QStringLiteral("100x50.png") << QStringLiteral("16x16")
                                 << QStringList {QStringLiteral("16x16")};
    // 600 x 300 is fitted into 256 by the factor 256/600, giving 256 x 128, followed by the
    // standard widths below 256 with heights halved.
    QTest::newRow("Auto fits a big picture into 256")
        << QStringLiteral("600x300.png") << QStringLiteral("Auto")
        << QStringList {QStringLiteral("256x128"), QStringLiteral("128x64"), QStringLiteral("64x32"),
                        QStringLiteral("48x24"),   QStringLiteral("32x16"),  QStringLiteral("24x12"),
                        QStringLiteral("16x8")};
}

void TestPictureConvert::iconHoldsThePictureAndSmallerStandardSizes()
{
    QFETCH(QString, input);
    QFETCH(QString, ico_size);
    QFETCH(QStringList, entries);
    ConversionOptions options;
    options.ico_size = ico_size;
    const QString out = output(QStringLiteral("icon.ico"));
    const JobResult result =
        convert_with_image_library(fixture(input), out, QStringLiteral(".png"), QStringLiteral("ico"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An ICO begins with a reserved zero word and the little-endian type 1, so the first four
    // bytes are 00 00 01 00.
    QCOMPARE(file.read(4), QByteArray("\0\0\1\0", 4));
    // Entries of 256 px are stored as PNG inside the icon.
    QCOMPARE(identify(out, QStringLiteral("%wx%h")), entries);
}

void TestPictureConvert::smallPicturesAreNeverEnlarged_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("target");

    // Seven sources times two targets, skipping png to png and ico to ico, give twelve rows.
    for (const char *ext : {"jpg", "png", "gif", "bmp", "webp", "tiff", "ico"}) {
        for (const char *target : {"png", "ico"}) {
            if (qstrcmp(ext, target) == 0) {
                continue;
            }
            QTest::addRow("%s to %s", ext, target) << QString::fromLatin1(ext) << QString::fromLatin1(target);
        }
    }
}

// A box larger than the picture (a 1280x720 resolution, the 256 px of an "Auto" icon) must
// not scale it up, whichever decoder reads it.
void TestPictureConvert::smallPicturesAreNeverEnlarged()
{
    QFETCH(QString, ext);
    QFETCH(QString, target);
    // Emplaced rather than assigned: GCC's sanitizer builds warn (wrongly) about assigning
    // into an empty optional<QString>.
    ConversionOptions options;
    options.resolution.emplace(QStringLiteral("1280x720"));
    options.ico_size.emplace(QStringLiteral("Auto"));
    // The output is named by the target, so each row overwrites the last file of the same target.
    const QString out = output(QStringLiteral("small.") + target);
    const JobResult result = convert_with_image_library(fixture(QStringLiteral("100x50.") + ext), out,
                                                        QLatin1Char('.') + ext, target, options);
    QVERIFY2(result.success, qPrintable(result.message));
    // The first line, the first entry or frame, must stay 100 x 50 rather than be scaled up to the
    // box.
    QCOMPARE(identify(out, QStringLiteral("%wx%h")).value(0), QStringLiteral("100x50"));
}

void TestPictureConvert::svgWrapperEmbedsThePicture()
{
    // Two pixels, opaque red and blue with alpha 64, so the round trip checks both colour and
    // partial alpha.
    QImage tiny(2, 1, QImage::Format_ARGB32);
    tiny.setPixel(0, 0, qRgba(255, 0, 0, 255));
    tiny.setPixel(1, 0, qRgba(0, 0, 255, 64));
    const QString input = fixture(QStringLiteral("tiny.png"));
    QVERIFY(tiny.save(input));
    const QString out = output(QStringLiteral("tiny.svg"));
    const JobResult result = convert_with_image_library(input, out, QStringLiteral(".png"), QStringLiteral("svg"), {});
    QVERIFY2(result.success, qPrintable(result.message));

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Exactly three pieces means the file ends right after </svg> with no trailing newline, since
    // a final newline would add an empty fourth piece.
    QCOMPARE(lines.size(), 3);
    // The svg element carries the picture's own pixel size.
    QCOMPARE(lines.at(0), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"1\">"));
    QVERIFY(lines.at(1).startsWith("    <image width=\"100%\" height=\"100%\" href=\"data:image/png;base64,"));
    QVERIFY(lines.at(1).endsWith("\"/>"));
    QCOMPARE(lines.at(2), QByteArray("</svg>"));
    // The payload runs from after the first comma, the one following "base64", to the end minus
    // the three closing characters of the attribute and tag.
    const QByteArray base64 = lines.at(1).mid(lines.at(1).indexOf(',') + 1).chopped(3);
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(base64), "PNG");
    QCOMPARE(embedded.size(), QSize(2, 1));
    QCOMPARE(embedded.pixel(0, 0), qRgba(255, 0, 0, 255));
    // Partial alpha must survive the embedding exactly.
    QCOMPARE(qAlpha(embedded.pixel(1, 0)), 64);
}

void TestPictureConvert::pngLayoutFollowsThePicture_data()
{
    QTest::addColumn<QStringList>("make");  // convert arguments before the fixture's name
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("layout");  // PNG colour type | bit depth | horizontal resolution

    // 300 pixels per inch is 300 / 2.54, about 118.11 per centimetre, which is how the PNG result
    // reports it.
    const QStringList photo = {QStringLiteral("-size"),        QStringLiteral("40x30"), QStringLiteral("plasma:"),
                               QStringLiteral("-density"),     QStringLiteral("300"),   QStringLiteral("-units"),
                               QStringLiteral("PixelsPerInch")};
    QTest::newRow("RGB photo keeps its resolution")
        << photo << QStringLiteral("photo300.jpg") << QStringLiteral("2|8|118.11 PixelsPerCentimeter");
    // A greyscale JPEG should give colour type 0, grey, rather than 2, RGB.
    QTest::newRow("grey JPEG stays grey")
        << QStringList {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("gradient:black-white"),
                        QStringLiteral("-colorspace"), QStringLiteral("Gray")}
        << QStringLiteral("grey.jpg") << QStringLiteral("0|8|");
    // A gradient into none adds alpha, so colour type 6 is expected.
    QTest::newRow("transparent WEBP") << QStringList {QStringLiteral("-size"), QStringLiteral("40x30"),
                                                      QStringLiteral("radial-gradient:red-none")}
                                      << QStringLiteral("alpha.webp") << QStringLiteral("6|8|");
    // 16 bits per channel must not be cut to 8.
    QTest::newRow("16-bit TIFF stays 16-bit")
        << QStringList {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("gradient:red-blue"),
                        QStringLiteral("-depth"), QStringLiteral("16")}
        << QStringLiteral("deep.tiff") << QStringLiteral("2|16|");
}

void TestPictureConvert::pngLayoutFollowsThePicture()
{
    QFETCH(QStringList, make);
    QFETCH(QString, input);
    QFETCH(QString, layout);
    // Each row writes its own source first, so its fixture exists only for this test.
    makeWithConvert(make + QStringList {fixture(input)});
    const QString out = output(QStringLiteral("layout.png"));
    const JobResult result = convert_with_image_library(
        fixture(input), out, QLatin1Char('.') + QFileInfo(input).suffix(), QStringLiteral("png"), {});
    QVERIFY2(result.success, qPrintable(result.message));
    // identify prints colour type, bit depth and the horizontal resolution rounded to two decimals
    // followed by its unit, separated by bars.
    const QString found =
        identify(out,
                 QStringLiteral("%[png:IHDR.color_type]|%[png:IHDR.bit_depth]|%[fx:round(resolution.x*100)/100] %U"))
            .value(0);
    const QStringList parts = found.split(QLatin1Char('|'));
    // Only the first space-separated word of the colour type field is compared with the expected
    // number.
    QCOMPARE(parts.value(0).section(QLatin1Char(' '), 0, 0), layout.section(QLatin1Char('|'), 0, 0));
    QCOMPARE(parts.value(1), layout.section(QLatin1Char('|'), 1, 1));
    // Rows whose layout ends in a bar leave the resolution unchecked.
    if (!layout.endsWith(QLatin1Char('|'))) {
        QCOMPARE(parts.value(2), layout.section(QLatin1Char('|'), 2));
    }
}

void TestPictureConvert::webpAndOtherInputs_data()
{
    QTest::addColumn<QString>("source_format");  // written by convert from opaque.png
    QTest::addColumn<QString>("target");
    // reader_format is the format QImageReader detects from the output's content.
    QTest::addColumn<QByteArray>("reader_format");

    QTest::newRow("PNG to WEBP") << QStringLiteral("png") << QStringLiteral("webp") << QByteArray("webp");
    QTest::newRow("BMP to PNG") << QStringLiteral("bmp") << QStringLiteral("png") << QByteArray("png");
    QTest::newRow("TIFF to JPG") << QStringLiteral("tiff") << QStringLiteral("jpg") << QByteArray("jpeg");
    QTest::newRow("WEBP to PNG") << QStringLiteral("webp") << QStringLiteral("png") << QByteArray("png");
    QTest::newRow("ICO to PNG") << QStringLiteral("ico") << QStringLiteral("png") << QByteArray("png");
    QTest::newRow("JPEG to WEBP") << QStringLiteral("jpeg") << QStringLiteral("webp") << QByteArray("webp");
}

void TestPictureConvert::webpAndOtherInputs()
{
    QFETCH(QString, source_format);
    QFETCH(QString, target);
    QFETCH(QByteArray, reader_format);
    const QString input = fixture(QStringLiteral("source.") + source_format);
    // Each row writes its source from opaque.png, so every format starts from the same 30 x 10
    // green.
    makeWithConvert({fixture(QStringLiteral("opaque.png")), input});
    const QString out = output(QStringLiteral("other.") + target);
    const JobResult result = convert_with_image_library(input, out, QStringLiteral(".") + source_format, target, {});
    QVERIFY2(result.success, qPrintable(result.message));
    QImageReader reader(out);
    // QImageReader detects the format from content, so the output must really be in the target
    // format.
    QCOMPARE(reader.format(), reader_format);
    const QImage written = reader.read();
    QCOMPARE(written.size(), QSize(30, 10));
    // The looser tolerance of 10 leaves room for lossy JPEG and WEBP output.
    QVERIFY2(near(written.pixel(5, 5), QColor(0, 128, 0), 10), qPrintable(describe(written.pixel(5, 5))));
}

void TestPictureConvert::jpegQualityIsNotCopiedFromTheSource()
{
    const QString input = fixture(QStringLiteral("poor.jpeg"));
    // The source is written at quality 30.
    makeWithConvert({QStringLiteral("-size"), QStringLiteral("64x64"), QStringLiteral("gradient:red-blue"),
                     QStringLiteral("-quality"), QStringLiteral("30"), input});
    const QString out = output(QStringLiteral("poor.jpg"));
    QVERIFY(convert_with_image_library(input, out, QStringLiteral(".jpeg"), QStringLiteral("jpg"), {}).success);
    // With no options the output reports quality 92, not the source's 30.
    QCOMPARE(identify(out, QStringLiteral("%Q")), QStringList {QStringLiteral("92")});
}

void TestPictureConvert::unsupportedTarget()
{
    const QString out = output(QStringLiteral("x.bmp"));
    // bmp is refused as a target for a PNG source.
    const JobResult result = convert_with_image_library(fixture(QStringLiteral("opaque.png")), out,
                                                        QStringLiteral(".png"), QStringLiteral("bmp"), {});
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Unsupported conversion from .png to bmp"));
    // No file is left behind when the target is refused.
    QVERIFY(!QFile::exists(out));
}

void TestPictureConvert::pathsWithLibrarySyntaxAreJustNames()
{
    // "[1]" picks a frame, "%d" a numbered file and "png:" a coder when the library parses names.
    const QString input = fixture(QStringLiteral("png:odd[1]%d.png"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("transparent.png")), input));
    // The output name carries a coder prefix, a frame index and a numbering pattern in the same
    // way.
    const QString out = output(QStringLiteral("jpg:out[0]%03d.jpg"));
    const JobResult result = convert_with_image_library(input, out, QStringLiteral(".png"), QStringLiteral("jpg"), {});
    QVERIFY2(result.success, qPrintable(result.message));
    // Reading the exact path given shows the JPEG was written under that literal name.
    QCOMPARE(QImageReader(out).format(), QByteArray("jpeg"));
    // Exactly one file containing "out[" may sit in _out.
    QCOMPARE(QDir(_out.path()).entryList(QDir::Files).filter(QStringLiteral("out[")).size(), 1);
}

VELMORA_TEST_MAIN(TestPictureConvert)
#include "tst_pictureconvert.moc"
