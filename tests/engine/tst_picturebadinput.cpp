/*
 * Feeds unreadable, disguised, truncated and oversized pictures to the picture converter and
 * compressor, and checks that each fails with a message and leaves no file behind. initTestCase
 * uses ImageMagick's convert to make one real JPEG and a PNG copy of it; the data rows cut or
 * alter those bytes or build files by hand. The helpers write correct PNG chunks and edit a JPEG
 * frame header, so the size checks see well-formed files that claim huge dimensions. The last two
 * tests check that a failed write creates nothing and that a failed conversion leaves an existing
 * output unchanged.
 */
#include "engine/picture/picturecompress.h"
#include "engine/picture/rasterconvert.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace velmora;

namespace {

// Standard bitwise CRC-32, as carried by every PNG chunk: start with all bits set, process each
// byte least significant bit first, invert at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting (crc & 1) from zero gives a mask of all ones or all zeros, so the
            // polynomial is XORed in only when the low bit is set, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Builds a PNG chunk as a 4-byte big-endian data length, the type, the data, then a CRC over type
// and data only.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    const QByteArray body = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + body + crc;
}

// A valid PNG header announcing 100000 x 100000 pixels, with no pixel data behind it.
QByteArray hugePng()
{
    QByteArray header(13, '\0');
    // The IHDR data holds width then height as big-endian 32-bit values; the last three bytes stay
    // zero.
    qToBigEndian<quint32>(100000, header.data());
    qToBigEndian<quint32>(100000, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    // IEND has no data, so its chunk is only length, type and CRC.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", {});
}

// A JPEG whose frame header claims 60000 x 60000 pixels.
QByteArray hugeJpeg(QByteArray jpeg)
{
    // Walk the segments to the frame header (SOF0 or SOF2).
    for (int at = 2; at + 9 < jpeg.size();) {
        // Each segment starts with a 0xFF byte followed by its marker byte; the walk starts at 2
        // to skip the start-of-image marker.
        const auto marker = static_cast<uchar>(jpeg.at(at + 1));
        if (marker == 0xc0 || marker == 0xc2) {
            // In a frame header, offset 4 holds the sample precision, 5 the height and 7 the
            // width; the loop bound at + 9 keeps both writes inside the data.
            qToBigEndian<quint16>(60000, jpeg.data() + at + 5);
            qToBigEndian<quint16>(60000, jpeg.data() + at + 7);
            break;
        }
        // The segment length counts itself but not the marker, hence the extra 2.
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return jpeg;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which the size check in initTestCase rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestPictureBadInput final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badPictures_data();
    void badPictures();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void failureKeepsAnExistingOutputIntact();

private:
    QTemporaryDir _sources;
    // Bytes of a real 300x200 JPEG, used whole and cut in the data rows.
    QByteArray _jpeg;
    // The same picture as a PNG.
    QByteArray _png;
};

void TestPictureBadInput::initTestCase()
{
    QVERIFY(_sources.isValid());
    const QString jpeg = _sources.filePath(QStringLiteral("whole.jpg"));
    const QString png = _sources.filePath(QStringLiteral("whole.png"));
    // A non-zero exit from convert fails the whole test case, since every row depends on these
    // files.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-size"), QStringLiteral("300x200"), QStringLiteral("plasma:"), jpeg}),
             0);
    QCOMPARE(testing::runTool(QStringLiteral("convert"), {jpeg, png}), 0);
    _jpeg = fileBytes(jpeg);
    _png = fileBytes(png);
    // Both files must be large enough that keeping a half or a third leaves a real but incomplete
    // picture.
    QVERIFY(_jpeg.size() > 1000 && _png.size() > 1000);
}

void TestPictureBadInput::badPictures_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");  // part of the failure message

    QTest::newRow("text named .png") << QStringLiteral(".png") << QByteArray("just some words\n")
                                     << QStringLiteral(
                                            "Not a BMP, GIF, ICO, JPEG, PNG, TIFF, WEBP, HEIF or AVIF picture.");
    QTest::newRow("zero bytes") << QStringLiteral(".png") << QByteArray() << QStringLiteral("The file is empty.");
    // Drawing-script, XML-script and SVG text given a raster extension must be rejected by the
    // format check rather than read.
    QTest::newRow("MVG named .jpg") << QStringLiteral(".jpg")
                                    << QByteArray("viewbox 0 0 10 10\nimage over 0,0 0,0 '/etc/hostname'\n")
                                    << QStringLiteral("Not a BMP");
    QTest::newRow("MSL named .gif") << QStringLiteral(
        ".gif") << QByteArray("<?xml version=\"1.0\"?><image><read filename=\"/etc/hostname\"/></image>")
                                    << QStringLiteral("Not a BMP");
    QTest::newRow("SVG named .png") << QStringLiteral(
        ".png") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>")
                                    << QStringLiteral("Not a BMP");
    // Half a JPEG must be reported with the decoder's own message.
    QTest::newRow("truncated JPEG") << QStringLiteral(".jpg") << _jpeg.left(_jpeg.size() / 2)
                                    << QStringLiteral("Premature end of JPEG file");
    // An empty reason is contained in any message, so these rows check only the prefix, length and
    // leftover files.
    QTest::newRow("truncated PNG") << QStringLiteral(".png") << _png.left(_png.size() / 2) << QString();
    QTest::newRow("PNG signature only") << QStringLiteral(".png") << _png.left(8) << QString();
    // Rejected by its announced size alone, since no pixel data follows the header.
    QTest::newRow("huge dimensions") << QStringLiteral(".png") << hugePng()
                                     << QStringLiteral("The picture is too large (100000x100000 pixels).");
    QTest::newRow("huge JPEG") << QStringLiteral(".jpg") << hugeJpeg(_jpeg) << QString();
}

void TestPictureBadInput::badPictures()
{
    QFETCH(QString, ext);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QStringList targets = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("ico"),
                                 QStringLiteral("webp"), QStringLiteral("svg")};
    // Every bad input is tried against all five targets, each in its own temporary folder so
    // leftovers from one target cannot hide another's.
    for (const QString &target : targets) {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("bad") + ext);
        QVERIFY(writeBytes(input, content));
        const QString output = dir.filePath(QStringLiteral("bad_out.") + target);
        const JobResult converted = convert_with_image_library(input, output, ext, target, {});
        QVERIFY(!converted.success);
        // Conversion failures carry this prefix.
        QVERIFY2(converted.message.startsWith(QLatin1String("ImageMagick Error: ")), qPrintable(converted.message));
        // The prefix is 19 characters, so more than 20 means there is real text after it.
        QVERIFY2(converted.message.size() > 20, qPrintable(converted.message));
        QVERIFY2(converted.message.contains(reason), qPrintable(converted.message));
        // Hidden files are listed too, so any partial or temporary output left behind fails the
        // check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("bad") + ext});
    }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("bad") + ext);
    QVERIFY(writeBytes(input, content));
    // Compression of the same bad input must fail the same way, with its own prefix.
    const JobResult compressed = compress_picture(input, dir.filePath(QStringLiteral("bad_compressed") + ext), ext, 50);
    QVERIFY(!compressed.success);
    QVERIFY2(compressed.message.startsWith(QLatin1String("Image Error: ")), qPrintable(compressed.message));
    QVERIFY2(compressed.message.contains(reason), qPrintable(compressed.message));
    // As with conversion, only the input may remain in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("bad") + ext});
}

void TestPictureBadInput::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("output_name");

    // The output's folder does not exist, and writing must not create it.
    QTest::newRow("missing folder") << QStringLiteral("missing/out.jpg");
    // A folder already has the output's name, made by mkdir below.
    QTest::newRow("output is a folder") << QStringLiteral("taken.jpg");
}

void TestPictureBadInput::failedWriteLeavesNothing()
{
    QFETCH(QString, output_name);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("good.png"));
    QVERIFY(writeBytes(input, _png));
    // Made in every row, so the listing below is the same for both cases.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.jpg")));
    const JobResult result =
        convert_with_image_library(input, dir.filePath(output_name), QStringLiteral(".png"), QStringLiteral("jpg"), {});
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QLatin1String("ImageMagick Error: Cannot write ")), qPrintable(result.message));
    // Folders are listed too, so a created "missing" folder would also fail the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList {QStringLiteral("good.png"), QStringLiteral("taken.jpg")}));
    // Nothing may be written inside the folder that blocks the output name.
    QVERIFY(QDir(dir.filePath(QStringLiteral("taken.jpg"))).isEmpty());
}

void TestPictureBadInput::failureKeepsAnExistingOutputIntact()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("cut.jpg"));
    // A third of the JPEG cannot be decoded, so the conversion fails before anything is written.
    QVERIFY(writeBytes(input, _jpeg.left(_jpeg.size() / 3)));
    const QString output = dir.filePath(QStringLiteral("cut.png"));
    QVERIFY(writeBytes(output, _png));
    QVERIFY(!convert_with_image_library(input, output, QStringLiteral(".jpg"), QStringLiteral("png"), {}).success);
    // The existing output must still match the original PNG byte for byte.
    QCOMPARE(fileBytes(output), _png);
}

VELMORA_TEST_MAIN(TestPictureBadInput)
#include "tst_picturebadinput.moc"
