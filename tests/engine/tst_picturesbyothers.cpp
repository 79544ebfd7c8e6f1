#include "engine/convertfile.h"
#include "engine/jobs/mediakinds.h"
#include "engine/picture/picturefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Beside the repository, where the shared conformance pictures live; set by the build.
QString fixtureFolder()
{
    return QDir::cleanPath(QStringLiteral(VELMORA_SHARED_FIXTURES));
}

QStringList fixtures()
{
    QStringList files;
    QDirIterator walk(fixtureFolder(), {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
                      QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        files.append(walk.next());
    }
    files.sort();
    return files;
}

bool libraryReads(const QString &path)
{
    try {
        return PictureFile(path).picture().columns() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

// What the picture holds, by a decoder other than the engine's: Qt's. Qt 5's reader gets a
// 16-bit picture with a transparent colour (tRNS) wrong, so for those ImageMagick's command
// line, run on its own, says it.
QImage referenceOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const bool sixteen_bit = bytes.size() > 24 && bytes.mid(12, 4) == "IHDR" && bytes.at(24) == 16;
    if (!sixteen_bit || !bytes.contains("tRNS")) {
        return QImage::fromData(bytes);
    }
    QProcess convert;
    // The stored values as they are: a gamma of 1 (linear grey) is not converted to sRGB.
    convert.start(QStringLiteral("convert"),
                  {path, QStringLiteral("-set"), QStringLiteral("colorspace"), QStringLiteral("sRGB"),
                   QStringLiteral("PNG32:-")});
    convert.waitForFinished(30000);
    return QImage::fromData(convert.readAllStandardOutput(), "PNG");
}

// The first pixel where two pictures differ by more than tolerance a channel; pixels that
// are fully transparent in both only need to stay so. Empty when they agree.
QString firstDifference(const QImage &expected, const QImage &actual, int tolerance)
{
    if (expected.size() != actual.size()) {
        return QStringLiteral("size %1x%2 instead of %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    const QImage want = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage got = actual.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb a = want.pixel(x, y);
            const QRgb b = got.pixel(x, y);
            if (qAlpha(a) == 0 && qAlpha(b) == 0) {
                continue;
            }
            if (qAbs(qRed(a) - qRed(b)) > tolerance || qAbs(qGreen(a) - qGreen(b)) > tolerance
                || qAbs(qBlue(a) - qBlue(b)) > tolerance || qAbs(qAlpha(a) - qAlpha(b)) > tolerance) {
                return QStringLiteral("pixel %1,%2 is %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(b, 8, 16, QLatin1Char('0'))
                    .arg(a, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

// The PNG an SVG wrapper embeds.
QImage embeddedPicture(const QString &svg_path)
{
    QFile file(svg_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression data(QStringLiteral("base64,([A-Za-z0-9+/=]+)"));
    const QRegularExpressionMatch match = data.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG") : QImage();
}

}  // namespace

// Every picture of the shared conformance sets (PNG bit depths, palettes, transparency and
// interlacing; libjpeg-turbo's progressive, arithmetic-coded and 12-bit JPEGs and its BMPs)
// through every picture target the window offers for it. A picture the image library reads
// converts; one it cannot read fails with a reason; the lossless targets keep every pixel.
class TestPicturesByOthers final : public QObject
{
    Q_OBJECT

private slots:
    void everyTarget_data();
    void everyTarget();
};

void TestPicturesByOthers::everyTarget_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("target");

    const QStringList files = fixtures();
    if (files.isEmpty()) {
        QTest::newRow("no shared fixtures") << QString() << QString();
        return;
    }
    for (const QString &file : files) {
        const QString name = QDir(fixtureFolder()).relativeFilePath(file);
        const QStringList targets = targets_for(extension_of(file));
        for (const QString &target : targets) {
            QTest::addRow("%s to %s", qPrintable(name), qPrintable(target)) << file << target.toLower();
        }
    }
}

void TestPicturesByOthers::everyTarget()
{
    QFETCH(QString, input);
    QFETCH(QString, target);
    if (input.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("No pictures in ") + fixtureFolder()));
    }
    QTemporaryDir out;
    const JobResult result = convert_file(input, target, {}, out.path());
    if (!libraryReads(input)) {
        // FFmpeg, which writes the GIF, may read what the image library cannot (12-bit JPEG).
        if (result.success) {
            QCOMPARE(target, QStringLiteral("gif"));
            QVERIFY2(libraryReads(result.message), qPrintable(result.message));
            return;
        }
        QVERIFY2(result.message.contains(QLatin1String("Error: ")) && result.message.size() > 30,
                 qPrintable(result.message));
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    QVERIFY2(result.success, qPrintable(result.message));
    if (target != QLatin1String("png") && target != QLatin1String("svg")) {
        QVERIFY2(libraryReads(result.message), qPrintable(result.message));
        return;
    }
    const QImage expected = referenceOf(input);
    if (expected.isNull()) {
        return;
    }
    const QImage written = target == QLatin1String("png") ? QImage(result.message) : embeddedPicture(result.message);
    QVERIFY2(!written.isNull(), qPrintable(result.message));
    // Two decoders of one JPEG may round their transforms apart.
    const int tolerance = extension_of(input) == QLatin1String(".jpg") ? 3 : 1;
    const QString difference = firstDifference(expected, written, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

VELMORA_TEST_GUILESS_MAIN(TestPicturesByOthers)
#include "tst_picturesbyothers.moc"
