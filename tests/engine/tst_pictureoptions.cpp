/*
 * Table-driven QtTest checks of the picture option helpers: the background colour parsed from hex
 * text, the icon size and resolution parsed from "WxH" text, the picture format detected from
 * leading bytes, and the SVG text that wraps a PNG. Each *_data slot fills rows, and the matching
 * slot fetches them one at a time, builds a ConversionOptions or a byte string from them and
 * compares the helper's result. An absent option is an invalid QVariant, so the field is left
 * unset rather than set to an empty string.
 */
#include "engine/picture/pictureoptions.h"
#include "engine/picture/picturesignature.h"
#include "engine/svg/svgwrapper.h"
#include "support/testmain.h"

#include <QtTest>

using namespace velmora;

// Registers std::optional<int> with Qt's meta-type system, which addColumn and QFETCH need before
// iconSize_data can store it in a column.
Q_DECLARE_METATYPE(std::optional<int>)

class TestPictureOptions final : public QObject
{
    Q_OBJECT

private slots:
    void backgroundColour_data();
    void backgroundColour();
    void iconSize_data();
    void iconSize();
    void resolution_data();
    void resolution();
    void signatures_data();
    void signatures();
    void svgWrapperIsExactlyThreeLines();
};

void TestPictureOptions::backgroundColour_data()
{
    QTest::addColumn<QVariant>("bg_color");  // invalid: key absent
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    // The rows pin the rule: after one or more leading '#', exactly six hex digits are read as
    // three pairs, e.g. "#FF8000" gives FF=255, 80=128, 00=0; anything else falls back to white
    // 255,255,255.
    QTest::newRow("absent") << QVariant() << 255 << 255 << 255;
    QTest::newRow("upper case") << QVariant(QStringLiteral("#FF8000")) << 255 << 128 << 0;
    QTest::newRow("lower case") << QVariant(QStringLiteral("#0a0b0c")) << 10 << 11 << 12;
    QTest::newRow("several leading #") << QVariant(QStringLiteral("###102030")) << 16 << 32 << 48;
    QTest::newRow("no #") << QVariant(QStringLiteral("102030")) << 255 << 255 << 255;
    QTest::newRow("short") << QVariant(QStringLiteral("#fff")) << 255 << 255 << 255;
    QTest::newRow("long") << QVariant(QStringLiteral("#1020304")) << 255 << 255 << 255;
    QTest::newRow("not hexadecimal") << QVariant(QStringLiteral("#12345g")) << 255 << 255 << 255;
    // A lenient integer parse would read the first pair "-1" as a signed value, so this row checks
    // that each pair must be two hex digits.
    QTest::newRow("sign inside a pair") << QVariant(QStringLiteral("#-10000")) << 255 << 255 << 255;
    QTest::newRow("black") << QVariant(QStringLiteral("#000000")) << 0 << 0 << 0;
}

void TestPictureOptions::backgroundColour()
{
    QFETCH(QVariant, bg_color);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    ConversionOptions options;
    // Only a valid variant sets bg_color, so the "absent" row tests the default of an untouched
    // ConversionOptions.
    if (bg_color.isValid()) {
        options.bg_color = bg_color.toString();
    }
    const RgbColor colour = parse_bg_color(options);
    QCOMPARE(colour.red, red);
    QCOMPARE(colour.green, green);
    QCOMPARE(colour.blue, blue);
}

void TestPictureOptions::iconSize_data()
{
    QTest::addColumn<QVariant>("ico_size");
    QTest::addColumn<std::optional<int>>("expected");

    // The expected size is the number before the first 'x', so "32x64" gives 32; text without an
    // 'x', or with a first part that is not a number, gives no value.
    QTest::newRow("absent") << QVariant() << std::optional<int>();
    QTest::newRow("Auto") << QVariant(QStringLiteral("Auto")) << std::optional<int>();
    QTest::newRow("48x48") << QVariant(QStringLiteral("48x48")) << std::optional<int>(48);
    QTest::newRow("256x256") << QVariant(QStringLiteral("256x256")) << std::optional<int>(256);
    QTest::newRow("first part only") << QVariant(QStringLiteral("32x64")) << std::optional<int>(32);
    QTest::newRow("no x") << QVariant(QStringLiteral("64")) << std::optional<int>();
    QTest::newRow("not a number") << QVariant(QStringLiteral("bigxbig")) << std::optional<int>();
    QTest::newRow("auto in lower case has no x") << QVariant(QStringLiteral("auto")) << std::optional<int>();
}

void TestPictureOptions::iconSize()
{
    QFETCH(QVariant, ico_size);
    QFETCH(std::optional<int>, expected);
    ConversionOptions options;
    if (ico_size.isValid()) {
        options.ico_size = ico_size.toString();
    }
    QCOMPARE(parse_ico_size(options), expected);
}

void TestPictureOptions::resolution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("expected");  // invalid size: nothing

    QTest::newRow("1280x720") << QStringLiteral("1280x720") << QSize(1280, 720);
    QTest::newRow("no x") << QStringLiteral("1280") << QSize();
    QTest::newRow("words") << QStringLiteral("Original") << QSize();
    // A third part makes the whole text fail rather than letting the first two numbers be read.
    QTest::newRow("second part bad") << QStringLiteral("10x10x10") << QSize();
}

void TestPictureOptions::resolution()
{
    QFETCH(QString, text);
    QFETCH(QSize, expected);
    const std::optional<QSize> parsed = parse_resolution(text);
    // value_or maps an empty result onto an invalid QSize, so one column covers both outcomes.
    QCOMPARE(parsed.value_or(QSize()), expected);
}

void TestPictureOptions::signatures_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("coder");  // empty: refused

    // Explicit lengths are passed where the literal holds zero bytes, since the const char*
    // constructor would stop at the first zero.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("PNG");
    QTest::newRow("jpeg") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10) << QStringLiteral("JPEG");
    QTest::newRow("gif87") << QByteArray("GIF87a") << QStringLiteral("GIF");
    QTest::newRow("gif89") << QByteArray("GIF89a\1\0") << QStringLiteral("GIF");
    QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << QStringLiteral("WEBP");
    // A RIFF container is only a picture when its form type says WEBP; the same header with
    // another form type is refused.
    QTest::newRow("riff but wave") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << QString();
    QTest::newRow("bmp") << QByteArray("BM\x36\0\0\0", 6) << QStringLiteral("BMP");
    QTest::newRow("tiff little") << QByteArray("II*\0\x08\0\0\0", 8) << QStringLiteral("TIFF");
    QTest::newRow("tiff big") << QByteArray("MM\0*\0\0\0\x08", 8) << QStringLiteral("TIFF");
    QTest::newRow("ico") << QByteArray("\0\0\1\0\1\0", 6) << QStringLiteral("ICO");
    QTest::newRow("ico without entries") << QByteArray("\0\0\1\0\0\0", 6) << QString();
    // Text formats such as MVG and SVG are not picked up by this byte check, so they yield no
    // coder.
    QTest::newRow("mvg") << QByteArray("viewbox 0 0 10 10\n") << QString();
    QTest::newRow("svg") << QByteArray("<svg xmlns=") << QString();
    QTest::newRow("text") << QByteArray("hello") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    // A header shorter than the full signature is refused instead of being matched on its prefix.
    QTest::newRow("png cut short") << QByteArray("\x89PNG", 4) << QString();

    // ISO base media files: only still-picture brands make a picture.
    QTest::newRow("heic") << QByteArray("\0\0\0\x1c"
                                        "ftypheic\0\0\0\0mif1heicmiaf",
                                        28)
                          << QStringLiteral("HEIC");
    QTest::newRow("heif by mif1 only") << QByteArray("\0\0\0\x14"
                                                     "ftypmif1\0\0\0\0mif1",
                                                     20)
                                       << QStringLiteral("HEIC");
    QTest::newRow("avif") << QByteArray("\0\0\0\x1c"
                                        "ftypavif\0\0\0\0avifmif1miaf",
                                        28)
                          << QStringLiteral("AVIF");
    // AVIF is found among the compatible brands too, not only as the major brand, and it wins over
    // the mif1 major brand.
    QTest::newRow("avif among compatible brands") << QByteArray("\0\0\0\x20"
                                                                "ftypmif1\0\0\0\0mif1miafMA1Bavif",
                                                                32)
                                                  << QStringLiteral("AVIF");
    QTest::newRow("mp4 video") << QByteArray("\0\0\0\x20"
                                             "ftypisom\0\0\2\0isomiso2avc1mp41",
                                             32)
                               << QString();
    QTest::newRow("quicktime video") << QByteArray("\0\0\0\x14"
                                                   "ftypqt  \0\0\2\0qt  ",
                                                   20)
                                     << QString();
    // The first four bytes give the box length, 16 here, so the heic brand in bytes 16 to 19 lies
    // outside the ftyp box and must be ignored.
    QTest::newRow("brand past the box end") << QByteArray("\0\0\0\x10"
                                                          "ftypisom\0\0\0\0heic",
                                                          20)
                                            << QString();
    // The declared length of 28 runs past the 10 bytes given, so the header is refused.
    QTest::newRow("ftyp cut short") << QByteArray("\0\0\0\x1c"
                                                  "ftyphe",
                                                  10)
                                    << QString();
}

void TestPictureOptions::signatures()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, coder);
    const std::optional<PictureCoder> found = picture_coder_of(head);
    // An empty coder string stands for no coder found, so both outcomes compare as strings.
    QCOMPARE(found ? QString::fromLatin1(coder_name(*found)) : QString(), coder);
}

void TestPictureOptions::svgWrapperIsExactlyThreeLines()
{
    const QByteArray png("\x89PNG-bytes", 10);
    const QByteArray expected = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"1\">\n"
                                "    <image width=\"100%\" height=\"100%\" href=\"data:image/png;base64,"
        + png.toBase64() + "\"/>\n</svg>";
    // The arguments are width then height, as width="2" and height="1" in the expected text show;
    // the text ends at </svg> with no trailing newline.
    QCOMPARE(svg_wrapper_text(2, 1, png), expected);
}

VELMORA_TEST_GUILESS_MAIN(TestPictureOptions)
#include "tst_pictureoptions.moc"
