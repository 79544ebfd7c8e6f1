/*
 * Converts and compresses HEIC, HEIF, AVIF, TIFF and JFIF pictures through convert_file and
 * compress_file. initTestCase builds every fixture once in a temporary folder with the external
 * convert tool, starting from a 64x48 PNG that is red on the left and blue on the right. Formats
 * this machine cannot write are recorded in _missing, and requireFixture skips the rows that need
 * them. Converted outputs are decoded again and checked for size and for a red left side and a
 * blue right side. Compressed outputs must keep the input's extension and signature.
 */
#include "engine/compressfile.h"
#include "engine/convertfile.h"
#include "engine/jobs/mediakinds.h"
#include "engine/picture/picturefile.h"
#include "engine/picture/pngencode.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Lossy coders at their default quality keep a flat colour within this much a channel.
constexpr int TOLERANCE = 40;

// Compares each of red, green and blue within TOLERANCE and ignores alpha. For example,
// rgb(230,20,15) is near red because 25, 20 and 15 are all at most 40.
bool near(QRgb actual, QColor expected)
{
    return qAbs(qRed(actual) - expected.red()) <= TOLERANCE && qAbs(qGreen(actual) - expected.green()) <= TOLERANCE
        && qAbs(qBlue(actual) - expected.blue()) <= TOLERANCE;
}

// Text for failure messages, so a wrong colour shows its values.
QString describe(QRgb pixel)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Reads the first PICTURE_SIGNATURE_BYTES bytes; if the file cannot be opened the result is empty,
// so the signature checks fail instead of reading nothing.
QByteArray headOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(PICTURE_SIGNATURE_BYTES) : QByteArray();
}

}  // namespace

// Phone photos (HEIC, HEIF, AVIF) and the other picture names the list takes (.tif, .jfif),
// through convert_file and compress_file as the window and velmora-cli call them.
class TestModernPictures final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyOfferedTarget_data();
    void everyOfferedTarget();
    void compressKeepsTheFormat_data();
    void compressKeepsTheFormat();
    void videoNamedAsPhotoIsRefused();

private:
    // Fixture names resolve inside _dir, which lives as long as the test object, so every slot
    // sees the files made in initTestCase.
    QString fixture(const QString &name) const { return _dir.filePath(name); }
    // Skips the row when the image library of this machine could not write the fixture.
    void requireFixture(const QString &name);

    QTemporaryDir _dir;
    // Filled only in initTestCase and read by requireFixture.
    QSet<QString> _missing;  // fixtures this machine's image library cannot write
};

void TestModernPictures::initTestCase()
{
    QVERIFY(_dir.isValid());
    // Red on the left half, blue on the right: a swapped channel or a mirrored picture shows.
    const QString png = fixture(QStringLiteral("source.png"));
    // Two 32x48 tiles appended side by side give the 64x48 source; the base PNG must exist, so a
    // non-zero exit fails the whole case.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-size"), QStringLiteral("32x48"), QStringLiteral("xc:red"),
                               QStringLiteral("-size"), QStringLiteral("32x48"), QStringLiteral("xc:blue"),
                               QStringLiteral("+append"), png}),
             0);
    // Each derived format is tried on its own, so one format the library lacks does not stop the
    // others.
    for (const char *ext : {"heic", "avif", "tif", "jpg"}) {
        const QString name = QStringLiteral("photo.") + QLatin1String(ext);
        QString errors;
        // A tool that exits with 0 but writes an empty file also counts as missing.
        if (testing::runTool(QStringLiteral("convert"), {png, fixture(name)}, &errors) != 0
            || QFileInfo(fixture(name)).size() == 0) {
            qInfo("The image library cannot write %s here: %s", ext, qPrintable(errors));
            _missing.insert(name);
        }
    }
    // The JFIF fixture is the JPEG renamed, so photo.jpg no longer exists after this.
    QVERIFY(QFile::rename(fixture(QStringLiteral("photo.jpg")), fixture(QStringLiteral("photo.jfif"))));
    // HEIF is a byte copy of the HEIC file; when HEIC could not be written, HEIF is marked missing
    // too.
    if (!_missing.contains(QStringLiteral("photo.heic"))) {
        QVERIFY(QFile::copy(fixture(QStringLiteral("photo.heic")), fixture(QStringLiteral("photo.heif"))));
    } else {
        _missing.insert(QStringLiteral("photo.heif"));
    }
}

void TestModernPictures::requireFixture(const QString &name)
{
    if (_missing.contains(name)) {
        // The skip message names the file the row needed.
        QSKIP(qPrintable(QStringLiteral("No ") + name + QStringLiteral(": the image library cannot write it here")));
    }
}

void TestModernPictures::everyOfferedTarget_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");

    // Rows are built from targets_for itself, so every target offered for these inputs is
    // converted; the target is passed in lower case.
    for (const char *ext : {".heic", ".heif", ".avif", ".tif", ".jfif"}) {
        const QStringList targets = targets_for(QLatin1String(ext));
        for (const QString &target : targets) {
            QTest::addRow("%s to %s", ext, qPrintable(target))
                << QStringLiteral("photo") + QLatin1String(ext) << target.toLower();
        }
    }
}

void TestModernPictures::everyOfferedTarget()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    requireFixture(input);

    QTemporaryDir out;
    // On success result.message holds the output path; on failure it holds the error text shown by
    // QVERIFY2.
    const JobResult result = convert_file(fixture(input), target, {}, out.path());
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(QFileInfo(result.message).isFile());
    // SVG output is checked only by its opening bytes and is not decoded.
    if (target == QLatin1String("svg")) {
        QVERIFY(headOf(result.message).startsWith("<svg"));
        return;
    }
    const QImage picture = to_qimage(PictureFile(result.message).picture());
    // ICO output is checked for colour only; its size is not asserted.
    if (target != QLatin1String("ico")) {
        QCOMPARE(picture.size(), QSize(64, 48));
    }
    // For a 64x48 picture the samples fall at (8,24) and (56,24), deep inside each half, away from
    // any blending at the seam.
    const QRgb left = picture.pixel(picture.width() / 8, picture.height() / 2);
    const QRgb right = picture.pixel(picture.width() * 7 / 8, picture.height() / 2);
    QVERIFY2(near(left, Qt::red), qPrintable(describe(left)));
    QVERIFY2(near(right, Qt::blue), qPrintable(describe(right)));
}

void TestModernPictures::compressKeepsTheFormat_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("coder");  // what the output's own bytes announce

    QTest::newRow("heic") << "photo.heic"
                          << "HEIC";
    QTest::newRow("heif") << "photo.heif"
                          << "HEIC";
    QTest::newRow("avif") << "photo.avif"
                          << "AVIF";
    QTest::newRow("jfif") << "photo.jfif"
                          << "JPEG";
    QTest::newRow("tif") << "photo.tif"
                         << "TIFF";
}

void TestModernPictures::compressKeepsTheFormat()
{
    QFETCH(QString, input);
    QFETCH(QString, coder);
    requireFixture(input);

    QTemporaryDir out;
    const JobResult result = compress_file(fixture(input), 50, out.path());
    QVERIFY2(result.success, qPrintable(result.message));
    // The extension follows the input, so .heif stays .heif even though its bytes announce HEIC.
    QCOMPARE(extension_of(result.message), extension_of(input));
    // picture_coder_of reads the signature bytes and gives an empty optional when none is
    // recognised.
    const std::optional<PictureCoder> written = picture_coder_of(headOf(result.message));
    QVERIFY(written);
    QCOMPARE(QString::fromLatin1(coder_name(*written)), coder);
    const QImage picture = to_qimage(PictureFile(result.message).picture());
    QCOMPARE(picture.size(), QSize(64, 48));
    // (4,24) lies in the red left half.
    QVERIFY(near(picture.pixel(4, 24), Qt::red));
}

void TestModernPictures::videoNamedAsPhotoIsRefused()
{
    // A phone's video shares the photo's container; it is no picture, whatever its name.
    const QString clip = fixture(QStringLiteral("clip.heic"));
    // A one-second test pattern at 5 frames per second, written as MP4 under a .heic name.
    QVERIFY(testing::makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                     QStringLiteral("testsrc=size=64x48:rate=5"), QStringLiteral("-t"),
                                     QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("mp4"), clip}));
    QTemporaryDir out;
    const JobResult result = convert_file(clip, QStringLiteral("png"), {}, out.path());
    QVERIFY(!result.success);
    // The refusal text is compared exactly, and the output folder must stay empty, so no partial
    // file is left.
    QCOMPARE(result.message,
             QStringLiteral("ImageMagick Error: Not a BMP, GIF, ICO, JPEG, PNG, TIFF, WEBP, HEIF or AVIF picture."));
    QVERIFY(QDir(out.path()).isEmpty());
}

VELMORA_TEST_GUILESS_MAIN(TestModernPictures)
#include "tst_modernpictures.moc"
