// Photos that store their pixels on their side (EXIF or TIFF orientation, as phones and cameras
// write) come out the way a viewer shows the input, whatever the target.
#include "engine/picture/picturecompress.h"
#include "engine/picture/rasterconvert.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// Stored 40 x 20, blue with a red top-left quadrant.
QImage storedPicture()
{
    // Red fills exactly the stored top-left quadrant, 20 x 10 of the 40 x 20 pixels, so each
    // orientation moves it to a distinct shown corner.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return picture;
}

// The file as a viewer shows it: EXIF and TIFF orientation applied.
QImage shown(const QString &path)
{
    // With autoTransform on, Qt applies the stored orientation tag, giving the picture a viewer
    // shows; converting to RGB32 makes pixel() comparable for JPEG, PNG and TIFF outputs alike.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QPoint middleOf(Corner corner, QSize size)
{
    // Samples the middle of a quadrant, far from the edges that JPEG blurs: for 40 x 20, left is
    // 10, top 5, right 29 and bottom 14.
    const int left = size.width() / 4;
    const int top = size.height() / 4;
    const int right = size.width() - 1 - left;
    const int bottom = size.height() - 1 - top;
    switch (corner) {
    case Corner::TopLeft:
        return {left, top};
    case Corner::TopRight:
        return {right, top};
    case Corner::BottomRight:
        return {right, bottom};
    case Corner::BottomLeft:
        return {left, bottom};
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

Corner opposite(Corner corner)
{
    // Relies on the enumerators running round the corners in order, so adding 2 modulo 4 crosses
    // diagonally: TopRight (1) gives BottomLeft (3).
    return static_cast<Corner>((static_cast<int>(corner) + 2) % 4);
}

bool isRed(QRgb pixel)
{
    // Loose thresholds absorb the colour error of lossy JPEG and WebP output.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlue(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

}  // namespace

Q_DECLARE_METATYPE(Corner)

class TestPictureOrientation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outputIsShownLikeTheInput_data();
    void outputIsShownLikeTheInput();

private:
    QString fixture(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
};

void TestPictureOrientation::initTestCase()
{
    QVERIFY(_dir.isValid());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // The picture is encoded once; each of the eight files is this JPEG with a different
    // orientation value, and a file larger than the JPEG shows the tag was added.
    QVERIFY(storedPicture().save(&buffer, "JPEG", 95));
    for (quint16 orientation = 1; orientation <= 8; ++orientation) {
        QFile file(fixture(QStringLiteral("turned%1.jpg").arg(orientation)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(testing::jpegWithOrientation(jpeg, orientation)) > jpeg.size());
    }
    QVERIFY(storedPicture().save(fixture(QStringLiteral("stored.png"))));
    // The TIFF fixture is made by the ImageMagick convert tool, which stores the page with
    // orientation RightTop, the TIFF value 6, matching the file's name.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {fixture(QStringLiteral("stored.png")), QStringLiteral("-orient"),
                               QStringLiteral("RightTop"), fixture(QStringLiteral("turned6.tiff"))}),
             0);
}

void TestPictureOrientation::outputIsShownLikeTheInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");  // a conversion target, or "compress"
    QTest::addColumn<QSize>("size");  // as shown
    QTest::addColumn<Corner>("red");

    // Where the stored top-left quadrant is shown for each EXIF orientation value.
    const Corner red_of[] = {Corner::TopLeft, Corner::TopRight, Corner::BottomRight, Corner::BottomLeft,
                             Corner::TopLeft, Corner::TopRight, Corner::BottomRight, Corner::BottomLeft};
    for (const char *target : {"png", "webp", "ico", "compress"}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            // Orientations 5 to 8 turn the picture by a quarter, so width and height swap in what
            // a viewer shows.
            const QSize size = orientation <= 4 ? QSize(40, 20) : QSize(20, 40);
            QTest::addRow("%s, orientation %d", target, orientation)
                << QStringLiteral("turned%1.jpg").arg(orientation) << QString::fromLatin1(target) << size
                << red_of[orientation - 1];
        }
    }
    // Converted from a TIFF page stored on its side; compressed, a TIFF keeps its format.
    QTest::newRow("tiff to png") << "turned6.tiff"
                                 << "png" << QSize(20, 40) << Corner::TopRight;
    QTest::newRow("tiff compressed") << "turned6.tiff"
                                     << "compress" << QSize(20, 40) << Corner::TopRight;
}

void TestPictureOrientation::outputIsShownLikeTheInput()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    QFETCH(QSize, size);
    QFETCH(Corner, red);

    const QString input_path = fixture(input);
    const QString input_ext = input_path.mid(input_path.lastIndexOf(QLatin1Char('.')));
    const bool compress = target == QLatin1String("compress");
    // Compression writes the input's own format, so the output keeps the input's extension.
    const QString out_ext = compress ? input_ext : QStringLiteral(".") + target;
    const QString out = fixture(QStringLiteral("out-")
                                + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')) + out_ext);
    const JobResult result = compress ? compress_picture(input_path, out, input_ext, 80)
                                      : convert_with_image_library(input_path, out, input_ext, target, {});
    QVERIFY2(result.success, qPrintable(result.message));

    // The input itself as a viewer shows it: the table's expectation is right.
    QCOMPARE(shown(input_path).size(), size);
    // Checking the input first makes a failure point at the conversion, not at the red_of table.
    QVERIFY(isRed(shown(input_path).pixel(middleOf(red, size))));

    const QImage picture = shown(out);
    QCOMPARE(picture.size(), size);
    QVERIFY2(isRed(picture.pixel(middleOf(red, size))), qPrintable(QColor(picture.pixel(middleOf(red, size))).name()));
    // Blue in the opposite corner shows that the red quadrant moved rather than spread over the
    // picture.
    QVERIFY(isBlue(picture.pixel(middleOf(opposite(red), size))));
}

VELMORA_TEST_MAIN(TestPictureOrientation)
#include "tst_pictureorientation.moc"
