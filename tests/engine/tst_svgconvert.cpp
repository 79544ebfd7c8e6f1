/*
 * Tests convert_svg end to end: each case writes an SVG into a fresh temporary folder, converts
 * it, and checks the written picture's format, size and pixels and what the folder holds
 * afterwards. The convert helper replaces _dir on each call, so a test must make its folder checks
 * before converting again; outputOf names the output beside drawing.svg in that folder. The cases
 * cover target formats and sizes, JPEG backgrounds, icon entry sizes, refused targets, failures
 * that must leave no files, image links inside and outside the drawing's folder, size rules,
 * drawing features, text, and a deeply nested drawing that must fail within 30 seconds.
 */
#include "engine/svg/svgrender.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// 40 x 20: the left half red, the right half empty.
const QByteArray HALF_RED = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                            "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>";

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the external identify tool with a per-frame format, each ending in an escaped newline that
// identify expands, and returns one line per frame, so an ICO gives one size per entry; it waits
// up to 30 seconds, and a tool that doesn't run gives an empty list.
QStringList identify(const QString &path, const QString &format)
{
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), format + QStringLiteral("\\n"), path});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every entry, hidden ones included and . and .. left out, sorted by name, so any leftover
// temporary file or folder shows up in the comparisons.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// True when all four channels, alpha included, are within tolerance; e.g. with tolerance 12, (250,
// 8, 3, 255) counts as opaque red.
bool near(QRgb actual, QColor expected, int tolerance = 8)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance && qAbs(qAlpha(actual) - expected.alpha()) <= tolerance;
}

// A 10x10 drawing covered by one image whose link is in the given attribute; href is inserted as
// given, unescaped.
QByteArray imageSvg(const QByteArray &attribute, const QString &href)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" "
           "height=\"10\"><image x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
        + attribute + "=\"" + href.toUtf8() + "\"/></svg>";
}

}  // namespace

class TestSvgConvert final : public QObject
{
    Q_OBJECT

private slots:
    void emptyDefaultSizeGives1024Transparent();
    void renderSizeAndTargets_data();
    void renderSizeAndTargets();
    void jpegBackground_data();
    void jpegBackground();
    void iconSizes_data();
    void iconSizes();
    void refusedTargets_data();
    void refusedTargets();
    void failuresLeaveNoFiles_data();
    void failuresLeaveNoFiles();
    void existingPngIsReplaced();
    void externalImages_data();
    void externalImages();
    void naturalSize_data();
    void naturalSize();
    void featuresBeyondSvgTiny_data();
    void featuresBeyondSvgTiny();
    void textIsDrawn();
    void referenceBombFailsQuickly();

private:
    // Converts `svg` written as drawing.svg in a fresh folder; the folder stays for checks.
    JobResult convert(const QByteArray &svg, const QString &target, const ConversionOptions &options = {});
    // E.g. "drawing.jpg" in the current _dir; it only has a folder once convert has run.
    QString outputOf(const QString &target) const { return _dir->filePath(QStringLiteral("drawing.") + target); }

    // Replaced by each convert call; the previous folder is deleted when its QTemporaryDir is
    // destroyed.
    std::unique_ptr<QTemporaryDir> _dir;
};

JobResult TestSvgConvert::convert(const QByteArray &svg, const QString &target, const ConversionOptions &options)
{
    // A fresh folder per call keeps one row's files out of the next row's filesIn checks.
    _dir = std::make_unique<QTemporaryDir>();
    const QString input = _dir->filePath(QStringLiteral("drawing.svg"));
    if (!writeBytes(input, svg)) {
        // Reported as a failed JobResult so the test's message check shows it like any conversion
        // error.
        return JobResult::failed(QStringLiteral("fixture not written"));
    }
    return convert_svg(input, outputOf(target), target, options);
}

// An SVG with no size is expected at 1024x1024 and fully transparent.
void TestSvgConvert::emptyDefaultSizeGives1024Transparent()
{
    const JobResult result = convert("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", QStringLiteral("png"));
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, outputOf(QStringLiteral("png")));
    const QImage written(result.message);
    QCOMPARE(written.size(), QSize(1024, 1024));
    // Noted at the 96 dots per inch it is laid out at, not at the screen's (100 offscreen).
    QCOMPARE(written.dotsPerMeterX(), 3780);
    QVERIFY(written.hasAlphaChannel());
    // Corners and centre must have zero alpha: nothing was drawn and no background was filled.
    for (const QPoint point : {QPoint(0, 0), QPoint(512, 512), QPoint(1023, 1023)}) {
        QCOMPARE(qAlpha(written.pixel(point)), 0);
    }
    QCOMPARE(filesIn(_dir->path()), (QStringList {QStringLiteral("drawing.png"), QStringLiteral("drawing.svg")}));
}

// Rows pair a target with an optional resolution; the resolution changes the size only for png, so
// jpg and webp keep HALF_RED's own 40x20 even when one is given, and a jpg target is read back as
// "jpeg".
void TestSvgConvert::renderSizeAndTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("resolution");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    // An invalid QVariant means no resolution is set at all.
    const QVariant none;
    QTest::newRow("png") << QStringLiteral("png") << none << QByteArray("png") << QSize(40, 20);
    QTest::newRow("png at 1280x720") << QStringLiteral("png") << QVariant(QStringLiteral("1280x720"))
                                     << QByteArray("png") << QSize(1280, 720);
    QTest::newRow("resolution is for png only")
        << QStringLiteral("jpg") << QVariant(QStringLiteral("1280x720")) << QByteArray("jpeg") << QSize(40, 20);
    QTest::newRow("jpeg") << QStringLiteral("jpeg") << none << QByteArray("jpeg") << QSize(40, 20);
    QTest::newRow("gif") << QStringLiteral("gif") << none << QByteArray("gif") << QSize(40, 20);
    QTest::newRow("webp") << QStringLiteral("webp") << QVariant(QStringLiteral("80x40")) << QByteArray("webp")
                          << QSize(40, 20);
}

void TestSvgConvert::renderSizeAndTargets()
{
    QFETCH(QString, target);
    QFETCH(QVariant, resolution);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    ConversionOptions options;
    if (resolution.isValid()) {
        options.resolution = resolution.toString();
    }
    const JobResult result = convert(HALF_RED, target, options);
    QVERIFY2(result.success, qPrintable(result.message));
    QImageReader reader(result.message);
    QCOMPARE(reader.format(), format);
    const QImage written = reader.read();
    QCOMPARE(written.size(), size);
    // A quarter of the width at half the height is in the red half at any size: (10, 10) for 40x20
    // and (320, 360) for 1280x720; tolerance 12 allows for lossy formats.
    QVERIFY(near(written.pixel(size.width() / 4, size.height() / 2), QColor(255, 0, 0), 12));
    // Only the output remains: the temporary picture is gone.
    QStringList expected {QStringLiteral("drawing.") + target, QStringLiteral("drawing.svg")};
    // Sorted because filesIn sorts by name and the output may come before or after the input, e.g.
    // drawing.gif before drawing.svg but drawing.webp after it.
    expected.sort();
    QCOMPARE(filesIn(_dir->path()), expected);
}

// JPEG has no alpha, so the transparent right half must be filled with white, or with bg_color
// when one is given.
void TestSvgConvert::jpegBackground_data()
{
    QTest::addColumn<QVariant>("bg_color");
    QTest::addColumn<QColor>("background");

    QTest::newRow("white by default") << QVariant() << QColor(Qt::white);
    QTest::newRow("chosen colour") << QVariant(QStringLiteral("#0000FF")) << QColor(Qt::blue);
}

void TestSvgConvert::jpegBackground()
{
    QFETCH(QVariant, bg_color);
    QFETCH(QColor, background);
    ConversionOptions options;
    if (bg_color.isValid()) {
        options.bg_color = bg_color.toString();
    }
    const JobResult result = convert(HALF_RED, QStringLiteral("jpg"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    const QImage written(result.message);
    // (5, 10) lies in the red left half, and (35, 10) in the right half that was transparent in
    // the drawing.
    QVERIFY(near(written.pixel(5, 10), QColor(Qt::red), 12));
    QVERIFY(near(written.pixel(35, 10), background, 12));
}

// Expected icon entries, largest first. "Auto" keeps the drawing's 2:1 shape, its natural 40x20
// and then 32, 24 and 16 wide with half the height; a fixed 32x32 gives square entries of 32, 24
// and 16.
void TestSvgConvert::iconSizes_data()
{
    QTest::addColumn<QString>("ico_size");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("Auto") << QStringLiteral("Auto")
                          << QStringList {QStringLiteral("40x20"), QStringLiteral("32x16"), QStringLiteral("24x12"),
                                          QStringLiteral("16x8")};
    QTest::newRow("32x32") << QStringLiteral("32x32")
                           << QStringList {QStringLiteral("32x32"), QStringLiteral("24x24"), QStringLiteral("16x16")};
}

void TestSvgConvert::iconSizes()
{
    QFETCH(QString, ico_size);
    QFETCH(QStringList, entries);
    ConversionOptions options;
    options.ico_size = ico_size;
    const JobResult result = convert(HALF_RED, QStringLiteral("ico"), options);
    QVERIFY2(result.success, qPrintable(result.message));
    // Compared in the order identify lists the entries.
    QCOMPARE(identify(result.message, QStringLiteral("%wx%h")), entries);
}

// Targets convert_svg turns down before drawing; these messages carry no "Error: " prefix.
void TestSvgConvert::refusedTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");

    QTest::newRow("mp4") << QStringLiteral("mp4") << QStringLiteral("Cannot convert SVG to MP4 directly.");
    QTest::newRow("bmp") << QStringLiteral("bmp") << QStringLiteral("Cannot convert SVG to BMP directly.");
}

void TestSvgConvert::refusedTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    const JobResult result = convert(HALF_RED, target);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    // A refused target must not leave any file beside the input.
    QCOMPARE(filesIn(_dir->path()), QStringList {QStringLiteral("drawing.svg")});
}

// Each row must fail with nothing left beside drawing.svg; the size limit applies both to the
// declared size and to a requested resolution, and the message gives the pixel size.
void TestSvgConvert::failuresLeaveNoFiles_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("resolution");
    QTest::addColumn<QString>("message");

    QTest::newRow("not XML") << QByteArray("this is not a drawing") << QStringLiteral("png") << QVariant()
                             << QStringLiteral("Error: The SVG file could not be read.");
    // Raw bytes that aren't XML text get the same read error as plain prose.
    QTest::newRow("gzip bytes") << QByteArray("\x1f\x8b\x08\x00\x00\x00", 6) << QStringLiteral("jpg") << QVariant()
                                << QStringLiteral("Error: The SVG file could not be read.");
    QTest::newRow("huge declared size")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\"/>")
        << QStringLiteral("png") << QVariant()
        << QStringLiteral("Error: The drawing is too large to render (100000x100000 pixels).");
    // The 40x20 drawing asked for at 60000x60000 fails on the requested size, not its own.
    QTest::newRow("huge resolution") << HALF_RED << QStringLiteral("png") << QVariant(QStringLiteral("60000x60000"))
                                     << QStringLiteral(
                                            "Error: The drawing is too large to render (60000x60000 pixels).");
    // A resolution that isn't numbers around an "x" is refused, its text quoted back.
    QTest::newRow("bad resolution") << HALF_RED << QStringLiteral("png") << QVariant(QStringLiteral("widexhigh"))
                                    << QStringLiteral("Error: Invalid resolution: widexhigh");
}

void TestSvgConvert::failuresLeaveNoFiles()
{
    QFETCH(QByteArray, svg);
    QFETCH(QString, target);
    QFETCH(QVariant, resolution);
    QFETCH(QString, message);
    ConversionOptions options;
    if (resolution.isValid()) {
        options.resolution = resolution.toString();
    }
    const JobResult result = convert(svg, target, options);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    QCOMPARE(filesIn(_dir->path()), QStringList {QStringLiteral("drawing.svg")});

    // A failure after the temporary picture was written removes it too.
    QVERIFY(QDir(_dir->path()).mkdir(QStringLiteral("taken.png")));
    const JobResult blocked = convert_svg(_dir->filePath(QStringLiteral("drawing.svg")),
                                          _dir->filePath(QStringLiteral("taken.png")), QStringLiteral("png"), {});
    QVERIFY(!blocked.success);
    // Only the prefix is checked, since the rest of this message isn't fixed here.
    QVERIFY(blocked.message.startsWith(QLatin1String("Error: ")));
    QCOMPARE(filesIn(_dir->path()), (QStringList {QStringLiteral("drawing.svg"), QStringLiteral("taken.png")}));
}

void TestSvgConvert::existingPngIsReplaced()
{
    QVERIFY(convert(HALF_RED, QStringLiteral("png")).success);
    // A file that isn't a picture now sits at the output path; the second conversion must replace
    // it with a whole 40x20 PNG.
    QVERIFY(writeBytes(outputOf(QStringLiteral("png")), "old"));
    const JobResult again = convert_svg(_dir->filePath(QStringLiteral("drawing.svg")), outputOf(QStringLiteral("png")),
                                        QStringLiteral("png"), {});
    QVERIFY2(again.success, qPrintable(again.message));
    QCOMPARE(QImage(again.message).size(), QSize(40, 20));
}

// Each row links one image from art/drawing.svg. Links that stay inside art, even by leaving and
// coming back, are drawn, and so are data URLs; a missing file or a file URL succeeds but draws
// nothing. Links that leave art by "..", an absolute path or a symbolic link must make the whole
// conversion fail.
void TestSvgConvert::externalImages_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("href");  // "{root}" is the folder above the drawing's
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QColor>("drawn");  // the pixel in the middle of the output

    // Fully transparent black: what the middle pixel holds when nothing is drawn.
    const QColor nothing(0, 0, 0, 0);
    // Qt 5 draws xlink:href only; a plain href (SVG 2) is checked all the same.
    QTest::newRow("own folder") << QByteArray("xlink:href") << QStringLiteral("own.png") << true << QColor(0, 255, 0);
    QTest::newRow("sub folder") << QByteArray("xlink:href") << QStringLiteral("sub/deep.png") << true
                                << QColor(0, 0, 255);
    QTest::newRow("up and back in") << QByteArray("xlink:href") << QStringLiteral("sub/../own.png") << true
                                    << QColor(0, 255, 0);
    QTest::newRow("missing file") << QByteArray("xlink:href") << QStringLiteral("missing.png") << true << nothing;
    // A 1x1 red PNG made in memory and sent as a base64 data URL, so no file is involved.
    QImage red(1, 1, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray red_png;
    QBuffer buffer(&red_png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    QTest::newRow("data image") << QByteArray("xlink:href")
                                << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(red_png.toBase64())
                                << true << QColor(255, 0, 0);
    // A file URL to a picture outside the folder: the conversion succeeds but nothing is drawn.
    QTest::newRow("file URL is not opened")
        << QByteArray("xlink:href") << QStringLiteral("file://{root}/secret.png") << true << nothing;
    QTest::newRow("parent folder") << QByteArray("href") << QStringLiteral("../secret.png") << false << nothing;
    QTest::newRow("parent folder by xlink")
        << QByteArray("xlink:href") << QStringLiteral("../secret.png") << false << nothing;
    QTest::newRow("absolute path") << QByteArray("xlink:href") << QStringLiteral("{root}/secret.png") << false
                                   << nothing;
    QTest::newRow("absolute path by plain href")
        << QByteArray("href") << QStringLiteral("{root}/secret.png") << false << nothing;
    QTest::newRow("system folder") << QByteArray("href") << QStringLiteral("/etc") << false << nothing;
    QTest::newRow("system file") << QByteArray("href") << QStringLiteral("/etc/hostname") << false << nothing;
    // With no suffix the link still leaves the folder and is refused.
    QTest::newRow("suffix guessed by the reader")
        << QByteArray("href") << QStringLiteral("../secret") << false << nothing;
    // link.png sits inside art but points at root/secret.png; the check follows the link and
    // refuses it.
    QTest::newRow("link to a file outside")
        << QByteArray("xlink:href") << QStringLiteral("link.png") << false << nothing;
    // linkdir inside art points at root itself, so the path through it leaves art.
    QTest::newRow("through a linked folder")
        << QByteArray("xlink:href") << QStringLiteral("linkdir/secret.png") << false << nothing;
}

void TestSvgConvert::externalImages()
{
    QFETCH(QByteArray, attribute);
    QFETCH(QString, href);
    QFETCH(bool, allowed);
    QFETCH(QColor, drawn);
    // Rows naming a system file are skipped where that file doesn't exist; the "/etc" folder row
    // doesn't start with "/etc/" and always runs.
    if (href.startsWith(QLatin1String("/etc/")) && !QFile::exists(href)) {
        QSKIP("no such system file here");
    }
    // Layout under root: secret.png (magenta) outside the drawing's folder, art/own.png (green),
    // art/sub/deep.png (blue), and two symbolic links in art pointing out: link.png to secret.png
    // and linkdir to root.
    QTemporaryDir root;
    const auto solid = [](const QString &path, QColor colour) {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(colour);
        return image.save(path);
    };
    QDir folder(root.path());
    QVERIFY(folder.mkpath(QStringLiteral("art/sub")));
    QVERIFY(solid(root.filePath(QStringLiteral("secret.png")), Qt::magenta));
    QVERIFY(solid(root.filePath(QStringLiteral("art/own.png")), QColor(0, 255, 0)));
    QVERIFY(solid(root.filePath(QStringLiteral("art/sub/deep.png")), Qt::blue));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("secret.png")), root.filePath(QStringLiteral("art/link.png"))));
    QVERIFY(QFile::link(root.path(), root.filePath(QStringLiteral("art/linkdir"))));

    const QString input = root.filePath(QStringLiteral("art/drawing.svg"));
    // "{root}" becomes the real temporary path, so "{root}/secret.png" is an absolute path to the
    // magenta file.
    const QString reference = QString(href).replace(QStringLiteral("{root}"), root.path());
    QVERIFY(writeBytes(input, imageSvg(attribute, reference)));
    const QString output = root.filePath(QStringLiteral("art/drawing.png"));
    const JobResult result = convert_svg(input, output, QStringLiteral("png"), {});
    if (!allowed) {
        QVERIFY(!result.success);
        // The refusal quotes the link exactly as written in the drawing, after "{root}" was filled
        // in.
        QCOMPARE(result.message, QStringLiteral("Error: The SVG refers to a file outside its folder: ") + reference);
        QVERIFY(!QFile::exists(output));
        // Neither the output nor its ".temp.png" temporary picture may exist after a refusal.
        QVERIFY(!QFile::exists(output + QStringLiteral(".temp.png")));
        return;
    }
    QVERIFY2(result.success, qPrintable(result.message));
    // The middle of the 10x10 output, with tolerance 2; on failure the pixel is printed in hex.
    const QRgb middle = QImage(output).pixel(5, 5);
    QVERIFY2(near(middle, drawn, 2), qPrintable(QString::number(middle, 16)));
}

// The root element's attributes and the pixel size expected without a resolution: percent sizes
// fall back to the viewBox, 1in by 0.5in at 96 per inch gives 96x48, and fractions round to
// nearest, 10.6 to 11 and 4.4 to 4.
void TestSvgConvert::naturalSize_data()
{
    QTest::addColumn<QByteArray>("root");  // the svg element's attributes
    QTest::addColumn<QSize>("size");

    QTest::newRow("width and height") << QByteArray("width=\"30\" height=\"15\"") << QSize(30, 15);
    QTest::newRow("viewBox only") << QByteArray("viewBox=\"0 0 30 15\"") << QSize(30, 15);
    QTest::newRow("percent takes the viewBox")
        << QByteArray("width=\"100%\" height=\"50%\" viewBox=\"0 0 30 15\"") << QSize(30, 15);
    QTest::newRow("physical units at 96 per inch") << QByteArray("width=\"1in\" height=\"0.5in\"") << QSize(96, 48);
    QTest::newRow("fraction rounded") << QByteArray("width=\"10.6\" height=\"4.4\"") << QSize(11, 4);
}

void TestSvgConvert::naturalSize()
{
    QFETCH(QByteArray, root);
    QFETCH(QSize, size);
    const JobResult result = convert("<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + "/>", QStringLiteral("png"));
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(QImage(result.message).size(), size);
}

// Each row draws on a 40x40 canvas with a feature beyond SVG Tiny and names the colours expected
// at two sample points.
void TestSvgConvert::featuresBeyondSvgTiny_data()
{
    QTest::addColumn<QByteArray>("body");  // drawn on a 40 x 40 canvas
    QTest::addColumn<QColor>("left");  // at (10, 20)
    QTest::addColumn<QColor>("right");  // at (30, 20)

    const QColor clear(0, 0, 0, 0);
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    // The white mask covers only the left 20 columns, so red shows on the left and the right stays
    // clear.
    QTest::newRow("mask") << QByteArray("<mask id=\"m\"><rect width=\"20\" height=\"40\" fill=\"white\"/></mask>"
                                        "<rect width=\"40\" height=\"40\" fill=\"red\" mask=\"url(#m)\"/>")
                          << red << clear;
    // The flood fills the filter region, the whole rectangle, so both samples are green although
    // the fill is red.
    QTest::newRow("filter") << QByteArray("<filter id=\"f\" x=\"0\" y=\"0\" width=\"1\" height=\"1\">"
                                          "<feFlood flood-color=\"#00ff00\"/></filter>"
                                          "<rect width=\"40\" height=\"40\" fill=\"red\" filter=\"url(#f)\"/>")
                            << green << green;
    // The clip keeps only x 20 to 40, so only the right sample is red.
    QTest::newRow("clip path") << QByteArray("<clipPath id=\"c\"><rect x=\"20\" width=\"20\" height=\"40\"/></clipPath>"
                                             "<rect width=\"40\" height=\"40\" fill=\"red\" clip-path=\"url(#c)\"/>")
                               << clear << red;
    // The #a rule beats the fill attribute and turns the first rectangle green; the sibling
    // selector paints the second one red.
    QTest::newRow("css in a style element") << QByteArray(
        "<style>#a { fill: #00ff00 } rect + rect { fill: red }</style>"
        "<rect id=\"a\" width=\"20\" height=\"40\" fill=\"blue\"/><rect x=\"20\" width=\"20\" height=\"40\"/>")
                                            << green << red;
    // The use inside defs moves r 10 to the right and the outer use 10 more, so r covers x 20 to
    // 40: the left sample is clear and the right one red.
    QTest::newRow("nested use") << QByteArray("<defs><rect id=\"r\" width=\"20\" height=\"40\" fill=\"red\"/>"
                                              "<use id=\"u\" href=\"#r\" x=\"10\"/></defs><use href=\"#u\" x=\"10\"/>")
                                << clear << red;
}

void TestSvgConvert::featuresBeyondSvgTiny()
{
    QFETCH(QByteArray, body);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    const JobResult result =
        convert("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">" + body + "</svg>",
                QStringLiteral("png"));
    QVERIFY2(result.success, qPrintable(result.message));
    const QImage written = QImage(result.message).convertToFormat(QImage::Format_ARGB32);
    // Both samples use tolerance 2 and print the pixel in hex on failure.
    QVERIFY2(near(written.pixel(10, 20), left, 2), qPrintable(QString::number(written.pixel(10, 20), 16)));
    QVERIFY2(near(written.pixel(30, 20), right, 2), qPrintable(QString::number(written.pixel(30, 20), 16)));
}

void TestSvgConvert::textIsDrawn()
{
    // Named and generic families alike reach the text layout: the glyphs leave ink.
    for (const char *family : {"DejaVu Sans", "Nowhere Font, serif"}) {
        // A 50-pixel "HH" on a 120x60 canvas; the second family names no installed font, so its
        // glyphs must come from the serif fallback.
        const QByteArray svg = QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\">"
                                          "<text x=\"5\" y=\"50\" font-size=\"50\" font-family=\"")
            + family + "\">HH</text></svg>";
        const JobResult result = convert(svg, QStringLiteral("png"));
        QVERIFY2(result.success, qPrintable(result.message));
        const QImage written = QImage(result.message).convertToFormat(QImage::Format_ARGB32);
        // Counts pixels more than half opaque; more than 300 are needed, and a failure names the
        // family.
        int inked = 0;
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x) {
                inked += qAlpha(written.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        QVERIFY2(inked > 300, family);
    }
}

void TestSvgConvert::referenceBombFailsQuickly()
{
    // Each level uses the one below ten times: a million rectangles from a few hundred bytes.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"20\" height=\"20\"><defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    // Level n holds ten uses of level n−1, so the one use of l6 asks for 10^6 copies of l0.
    for (int level = 1; level <= 6; ++level) {
        svg += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int copy = 0; copy < 10; ++copy) {
            svg += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        }
        svg += "</g>";
    }
    svg += "</defs><use xlink:href=\"#l6\"/></svg>";
    // Timed: the conversion must give up in under 30 seconds rather than draw every copy.
    QElapsedTimer clock;
    clock.start();
    const JobResult result = convert(svg, QStringLiteral("png"));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // It must fail with the drawing error and leave only the input behind.
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QLatin1String("Error: The SVG drawing could not be drawn: ")),
             qPrintable(result.message));
    QCOMPARE(filesIn(_dir->path()), QStringList {QStringLiteral("drawing.svg")});
}

VELMORA_TEST_MAIN(TestSvgConvert)
#include "tst_svgconvert.moc"
