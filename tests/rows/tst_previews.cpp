/*
 * Tests for building preview pictures, both through the make_preview function called directly and
 * through the queued PreviewMaker that hands pictures back later. initTestCase writes every sample
 * file once into a shared temporary folder. The data-driven tests then check picture sizes,
 * colours, refusals and EXIF turning. The maker tests count FFmpeg runs by putting a shell script
 * named ffmpeg first on PATH. With those counts they check frame-grab timeouts, caching and
 * sharing, receivers deleted before delivery, holding video thumbnails, and how the maker shuts
 * down. The maker in _services is shared by the row test and the unreadable-file test, so anything
 * those tests leave running outlives them.
 */
#include "engine/jobs/mediakinds.h"
#include "rows/filerow.h"
#include "rows/previewmaker.h"
#include "rows/previewpopup.h"
#include "support/rowenv.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;

namespace {

// The thumbnail box most rows use. Pictures are fitted inside it keeping their aspect, so a 120 x
// 60 picture becomes 60 x 30.
const QSize THUMB(60, 60);

// Succeeds only when the file opens and every byte is written. A short write counts as failure, so
// a QVERIFY around this catches a half-written sample.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened. Callers then see a run count of zero or
// an empty argument list rather than an error.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes one solid colour. RGB32 carries no alpha, so each sample starts fully opaque.
bool writePicture(const QString &path, QSize size, QColor colour, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, format);
}

// Computes the CRC-32 that PNG chunks carry, one bit at a time. The expression 0u - (crc & 1u) is
// all ones when the low bit is set and zero otherwise, so the polynomial is XORed in only after a
// set bit is shifted out.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Returns four bytes, most significant first. For example, 40 becomes 00 00 00 28, which is the
// order PNG uses for lengths and sizes.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Lays out one PNG chunk: the length of the data only, then the type, the data, and a CRC taken
// over the type and data but not the length.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return bigEndian(static_cast<quint32>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A valid PNG head declaring width x height RGBA pixels, with a token of pixel data: enough
// for a reader to learn the size, far too little to decode.
QByteArray declaredPng(quint32 width, quint32 height)
{
    // The header carries width and height, then the fixed fields after them. qCompress puts a
    // four-byte length in front of its zlib stream, and mid(4) drops it so IDAT holds a bare zlib
    // stream.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", {});
}

// The viewBox stays 40 x 20 whatever width and height are declared. The drawing's coordinates stay
// the same while the declared size varies, as the oversized rows need.
QByteArray svgOfSize(const QByteArray &width, const QByteArray &height, const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + width
        + "\" height=\"" + height + "\" viewBox=\"0 0 40 20\">" + body + "</svg>";
}

// Each channel, alpha included, may be off by up to 12. JPEG compression and scaling blur colours
// a little, and a fully transparent expectation still demands alpha near zero.
bool near(QRgb actual, QColor expected)
{
    const int tolerance = 12;
    return qAbs(qRed(actual) - expected.red()) <= tolerance && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance && qAbs(qAlpha(actual) - expected.alpha()) <= tolerance;
}

// Stored 80 x 40, blue with a red top-left quadrant, as a JPEG whose EXIF asks viewers to show
// it turned or mirrored (orientation 1 to 8).
QByteArray turnedJpeg(quint16 orientation)
{
    // The red quadrant is x 0-39, y 0-19 of the stored pixels. Any EXIF turn moves it to a
    // different corner, which photosShowUpright_data checks.
    QImage stored(80, 40, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            stored.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 keeps the quadrant edges sharp enough for the points sampled a few pixels inside
    // them.
    stored.save(&buffer, "JPEG", 95);
    return testing::jpegWithOrientation(jpeg, orientation);
}

// A reader blocked on opening this FIFO gets an empty file instead; harmless when none is.
void unblockReaders(const QString &fifo)
{
    // With O_NONBLOCK, opening a FIFO for writing fails when no reader has it open. So this either
    // does nothing or opens and at once closes, which gives a waiting reader end-of-file.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
        ::close(writer);
    }
}

// While alive, "ffmpeg" on PATH is a shell script of this folder. Every run appends a line to
// runs.log and writes its arguments, one per line, to args.txt before the body runs.
class ScriptedFfmpeg final
{
public:
    // PATH is saved before the script's folder is put in front of it, so the destructor can put
    // back exactly what was there.
    explicit ScriptedFfmpeg(const QByteArray &body)
        : _old_path(qgetenv("PATH"))
    {
        const QByteArray folder = QFile::encodeName(_dir.path());
        const QString script = _dir.filePath(QStringLiteral("ffmpeg"));
        // The run is logged and the arguments recorded before the body. A body that then hangs or
        // is killed still counts as one run, and its arguments are still recorded.
        writeBytes(script,
                   "#!/bin/sh\necho run >> '" + folder + "/runs.log'\nprintf '%s\\n' \"$@\" > '" + folder
                       + "/args.txt'\n" + body + '\n');
        // Only the owner may execute it, which is enough for this test process to run it by name
        // through PATH.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder + ':' + _old_path);
    }
    // PATH is restored before the members are destroyed, so no lookup can find the script while
    // its folder is being removed.
    ~ScriptedFfmpeg() { qputenv("PATH", _old_path); }
    // Not copyable: two copies would both restore PATH, and each would carry the same saved value.
    ScriptedFfmpeg(const ScriptedFfmpeg &) = delete;
    ScriptedFfmpeg &operator=(const ScriptedFfmpeg &) = delete;

    QString path(const QString &name) const { return _dir.filePath(name); }
    // One line per run in runs.log, so an FFmpeg that was never started reads as zero.
    int runs() const { return readBytes(path(QStringLiteral("runs.log"))).count('\n'); }
    // SkipEmptyParts drops empty arguments, so a comparison against the expected list would not
    // notice them.
    QStringList arguments() const
    {
        return QString::fromUtf8(readBytes(path(QStringLiteral("args.txt"))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir _dir;
    QByteArray _old_path;
};

// Collects what one request hands back.
struct Outcome
{
    int deliveries = 0;
    QImage picture;

    // The closure keeps a pointer to this Outcome, so it must outlive every request it is given.
    // Each delivery counts and replaces the picture, so after several deliveries picture holds the
    // last one.
    PreviewMaker::Delivery sink()
    {
        return [this](const QImage &image) {
            ++deliveries;
            picture = image;
        };
    }
};

}  // namespace

class TestPreviews final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureByKind_data();
    void pictureByKind();
    void oversizedPicturesGetNone_data();
    void oversizedPicturesGetNone();
    void svgImagesStayInTheirFolder_data();
    void svgImagesStayInTheirFolder();
    void stalledFrameGrabIsKilledWhileTheWindowRuns();
    void cachedAndSharedRequestsRunFfmpegOnce();
    void removedReceiversGetNothing();
    void abandonedRequestsRunNoFfmpeg();
    void destroyedMakerStopsItsJobs();
    void holdKeepsOnlyVideoThumbnailsWaiting();
    void holdStopsAGrabInProgress();
    void enlargedViewOpensDuringARun();
    void photosShowUpright_data();
    void photosShowUpright();
    void unreadableFilesEndAtOnce_data();
    void unreadableFilesEndAtOnce();
    void closingLeavesAStuckWorkerBehind();

private:
    // Resolves a name inside the shared folder. Files from earlier tests stay there, so later
    // tests reuse the samples written once in initTestCase.
    QString file(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
    // The rows' services, the maker among them, as the window program hands them down.
    testing::RecordedRowServices _services;
};

// Writes every sample the later tests read by name. If a QVERIFY fails here, the whole test case
// stops.
void TestPreviews::initTestCase()
{
    testing::isolateSettings();
    QVERIFY(_dir.isValid());
    QVERIFY(writePicture(file("red.png"), {40, 20}, Qt::red, "PNG"));
    QVERIFY(writePicture(file("wide.jpg"), {120, 60}, Qt::blue, "JPEG"));
    QVERIFY(writePicture(file("photo.jpg"), {3000, 2000}, Qt::green, "JPEG"));
    // A PNG under a .jpg name, used to check that the picture is read by its content.
    QVERIFY(QFile::copy(file("red.png"), file("png-named.jpg")));
    QVERIFY(writeBytes(file("drawing.svg"),
                       svgOfSize("40", "20", "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>")));
    QVERIFY(QFile::copy(file("drawing.svg"), file("svg-named.png")));
    QVERIFY(writeBytes(file("clipped.svg"),
                       svgOfSize("40", "20",
                                 "<clipPath id=\"c\"><rect x=\"20\" width=\"20\" height=\"20\"/></clipPath>"
                                 "<rect width=\"40\" height=\"20\" fill=\"#ff0000\" clip-path=\"url(#c)\"/>")));
    // A real PNG signature followed by junk, so a reader accepts the file at first and then fails
    // to decode it.
    QVERIFY(writeBytes(file("damaged.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x')));
    QVERIFY(writeBytes(file("empty.svg"), {}));
    QVERIFY(writeBytes(file("broken.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\"><rect"));
    QVERIFY(writeBytes(file("song.mp3"), QByteArray(512, '\x55')));
    QVERIFY(writeBytes(file("notes.pdf"), "%PDF-1.4"));
    // The one-second 64 x 48 test clip comes from the real FFmpeg, because no ScriptedFfmpeg is
    // alive during initTestCase.
    QVERIFY(testing::makeWithFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "1", "-pix_fmt", "yuv420p", file("clip.mp4")}));
    QVERIFY(writePicture(file("frame.jpg"), {64, 48}, Qt::yellow, "JPEG"));
    // These formats come from ImageMagick's convert, each 40 x 20 red. A failed command fails the
    // test case.
    for (const char *ext : {"bmp", "gif", "ico", "webp", "tiff"}) {
        const QString name = QStringLiteral("red.") + QLatin1String(ext);
        QCOMPARE(testing::runTool("convert", {"-size", "40x20", "xc:red", file(name)}), 0);
    }
    // Phone photos: left out (and their rows skipped) where the image library cannot write them.
    for (const char *ext : {"heic", "avif"}) {
        QString errors;
        // The wide sample is only attempted when the red one was written. A format that writes
        // neither gets both of its rows skipped, since pictureByKind skips on a missing file.
        if (testing::runTool("convert", {"-size", "40x20", "xc:red", file(QStringLiteral("red.") + QLatin1String(ext))},
                             &errors)
                != 0
            || testing::runTool("convert",
                                {"-size", "120x60", "xc:blue", file(QStringLiteral("wide.") + QLatin1String(ext))},
                                &errors)
                != 0) {
            qInfo("The image library cannot write %s here: %s", ext, qPrintable(errors));
        }
    }
}

void TestPreviews::pictureByKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");  // invalid: no picture
    QTest::addColumn<QColor>("left");  // the colour at the left edge; invalid: not checked

    // The expected colour for a transparent edge. A full alpha check through near demands alpha
    // close to zero, not just any colour.
    const QColor clear(0, 0, 0, 0);
    // Pictures smaller than the box keep their size: 40 x 20 stays 40 x 20 in the 60 x 60 box.
    QTest::newRow("png never enlarged") << "red.png" << THUMB << QSize(40, 20) << QColor(Qt::red);
    QTest::newRow("png natural size") << "red.png" << QSize() << QSize(40, 20) << QColor(Qt::red);
    for (const char *ext : {"bmp", "gif", "ico", "webp", "tiff"}) {
        QTest::addRow("%s", ext) << QStringLiteral("red.") + QLatin1String(ext) << THUMB << QSize(40, 20)
                                 << QColor(Qt::red);
    }
    QTest::newRow("jpeg fitted") << "wide.jpg" << THUMB << QSize(60, 30) << QColor(Qt::blue);
    for (const char *ext : {"heic", "avif"}) {
        QTest::addRow("%s", ext) << QStringLiteral("red.") + QLatin1String(ext) << THUMB << QSize(40, 20)
                                 << QColor(Qt::red);
        QTest::addRow("%s fitted", ext) << QStringLiteral("wide.") + QLatin1String(ext) << THUMB << QSize(60, 30)
                                        << QColor(Qt::blue);
    }
    // 3000 x 2000 scales by 60/3000, giving 60 x 40.
    QTest::newRow("large jpeg decoded small") << "photo.jpg" << THUMB << QSize(60, 40) << QColor(Qt::green);
    QTest::newRow("read by content") << "png-named.jpg" << THUMB << QSize(40, 20) << QColor(Qt::red);
    // Unlike raster pictures, drawings are scaled up: 40 x 20 doubles to 60 x 30 and fills the
    // box's width.
    QTest::newRow("svg fitted") << "drawing.svg" << THUMB << QSize(60, 30) << QColor(Qt::red);
    // The clip path keeps only the right half red, so the left edge sampled must be transparent.
    QTest::newRow("svg clip path") << "clipped.svg" << THUMB << QSize(60, 30) << clear;
    QTest::newRow("svg enlarged view") << "drawing.svg" << QSize(800, 800) << QSize(800, 400) << QColor(Qt::red);
    QTest::newRow("empty svg transparent") << "empty.svg" << THUMB << THUMB << clear;
    // With no box, an empty drawing comes out as a transparent 48 x 48 picture.
    QTest::newRow("empty svg natural") << "empty.svg" << QSize() << QSize(48, 48) << clear;
    QTest::newRow("damaged svg transparent") << "broken.svg" << QSize(800, 800) << QSize(800, 800) << clear;
    QTest::newRow("damaged png") << "damaged.png" << THUMB << QSize() << QColor();
    // A drawing under a .png name gets no picture, while a PNG under a .jpg name does.
    QTest::newRow("svg posing as png") << "svg-named.png" << THUMB << QSize() << QColor();
    QTest::newRow("missing png") << "absent.png" << THUMB << QSize() << QColor();
    QTest::newRow("audio") << "song.mp3" << THUMB << QSize() << QColor();
    QTest::newRow("unknown") << "notes.pdf" << THUMB << QSize() << QColor();
    // 64 x 48 scales by 60/64 = 0.9375, giving 60 x 45. The frame's colours come from a test
    // pattern, so the left edge is not checked.
    QTest::newRow("video first frame") << "clip.mp4" << THUMB << QSize(60, 45) << QColor();
    QTest::newRow("video natural size") << "clip.mp4" << QSize() << QSize(64, 48) << QColor();
}

void TestPreviews::pictureByKind()
{
    QFETCH(QString, name);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QFETCH(QColor, left);

    const QString path = file(name);
    // Only phone-photo rows may be skipped, and only when initTestCase could not write their file.
    if ((name.endsWith(QLatin1String(".heic")) || name.endsWith(QLatin1String(".avif"))) && !QFileInfo::exists(path)) {
        QSKIP("The image library cannot write this format here");
    }
    // The extension is passed with its dot, taken from the last dot in the path. For example,
    // png-named.jpg gives ".jpg", which is why the content, not this argument, must decide how
    // that file is read.
    const QImage picture = make_preview(path, path.mid(path.lastIndexOf(QLatin1Char('.'))), box);
    if (!expected.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), expected);
    if (left.isValid()) {
        // The sample is one pixel in from the left, at mid height. Converting to ARGB32 first
        // makes pixel() report alpha, so transparent edges compare correctly.
        const QRgb pixel = picture.convertToFormat(QImage::Format_ARGB32).pixel(1, picture.height() / 2);
        QVERIFY2(near(pixel, left), qPrintable(QColor::fromRgba(pixel).name(QColor::HexArgb)));
    }
}

void TestPreviews::oversizedPicturesGetNone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: the file is made in the test
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");  // invalid: no picture

    // The file is a few hundred bytes, but the declared size alone would need far more memory than
    // a thumbnail should use.
    QTest::newRow("png declaring 30000x30000") << "huge.png" << declaredPng(30000, 30000) << THUMB << QSize();
    // Small in bytes and in memory, but past the width limit: only the size check refuses it.
    QTest::newRow("png 20000x1") << "long.png" << QByteArray() << THUMB << QSize();
    // The same huge drawing is refused at natural size but drawn fitted into a small box, because
    // only the output size is limited.
    const QByteArray vast = svgOfSize("100000", "100000", "<rect width=\"40\" height=\"20\" fill=\"red\"/>");
    QTest::newRow("svg at natural size") << "vast.svg" << vast << QSize() << QSize();
    QTest::newRow("svg at thumbnail size") << "vast.svg" << vast << THUMB << THUMB;
}

void TestPreviews::oversizedPicturesGetNone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);

    const QString path = file(name);
    if (bytes.isEmpty()) {
        // An empty byte column means the file is made here: a real 20000 x 1 PNG that decodes
        // cleanly.
        QVERIFY(writePicture(path, {20000, 1}, Qt::red, "PNG"));
    } else {
        QVERIFY(writeBytes(path, bytes));
    }
    // For PNG rows this proves the reader can learn the size. The null result then has to come
    // from a size limit, not from a broken header.
    if (name.endsWith(QLatin1String(".png"))) {
        // The header is readable: the refusal comes from the size it declares.
        QVERIFY(QImageReader(path, "png").size().width() >= 20000);
    }
    const QImage picture = make_preview(path, path.mid(path.lastIndexOf(QLatin1Char('.'))), box);
    if (!expected.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), expected);
}

void TestPreviews::svgImagesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("drawn");

    // Relative paths resolve against the drawing's own folder, folder/, so these two images lie
    // inside it.
    QTest::newRow("beside the drawing") << "blue.png" << true;
    QTest::newRow("below the drawing") << "parts/blue.png" << true;
    QTest::newRow("parent folder") << "../secret.png" << false;
    // A token replaced below by the absolute path of secret.png. An absolute path depends on where
    // the temporary folder is, so the data table cannot spell it out.
    QTest::newRow("absolute path outside") << "ABSOLUTE" << false;
}

void TestPreviews::svgImagesStayInTheirFolder()
{
    QFETCH(QString, href);
    QFETCH(bool, drawn);

    // Every row rebuilds the same folders and images. mkpath succeeds when they already exist, so
    // rows run in any order.
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("folder/parts")));
    // secret.png is blue as well. A refused row is told apart from a drawn one by the null
    // picture, not by colour.
    QVERIFY(writePicture(file("secret.png"), {10, 10}, Qt::blue, "PNG"));
    QVERIFY(writePicture(file("folder/blue.png"), {10, 10}, Qt::blue, "PNG"));
    QVERIFY(writePicture(file("folder/parts/blue.png"), {10, 10}, Qt::blue, "PNG"));
    if (href == QLatin1String("ABSOLUTE")) {
        href = file("secret.png");
    }
    const QString svg = file("folder/picture.svg");
    QVERIFY(writeBytes(
        svg,
        svgOfSize("40", "20",
                  "<image x=\"0\" y=\"0\" width=\"40\" height=\"20\" xlink:href=\"" + href.toUtf8() + "\"/>")));

    // A reference that leaves the drawing's folder makes the whole preview null, not just a blank
    // image area.
    const QImage picture = make_preview(svg, QStringLiteral(".svg"), THUMB);
    if (!drawn) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), QSize(60, 30));
    // The drawing's 40 x 20 image scales to 60 x 30, so (30, 15) is its centre.
    QVERIFY(near(picture.pixel(30, 15), Qt::blue));
}

void TestPreviews::stalledFrameGrabIsKilledWhileTheWindowRuns()
{
    // exec keeps the shell's process id, so stalled.pid names the sleep that the maker has to
    // kill.
    ScriptedFfmpeg ffmpeg("echo $$ > '" + QFile::encodeName(_dir.path()) + "/stalled.pid'\nexec sleep 30");
    PreviewMaker maker;
    // With the limit at 400 ms, the grab is cut short long before the 30-second sleep ends.
    maker.set_frame_grab_timeout_ms(400);
    int ticks = 0;
    // A 10 ms timer counts event-loop turns. At least ten ticks over the 400 ms or more of waiting
    // show the wait did not block the loop.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks]() { ++ticks; });
    ticker.start(10);
    QObject receiver;
    Outcome outcome;
    QElapsedTimer clock;
    clock.start();

    maker.request(file("clip.mp4"), THUMB, &receiver, outcome.sink());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.deliveries, 1, 8000);
    QVERIFY(outcome.picture.isNull());
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    const QByteArray pid = readBytes(file("stalled.pid")).trimmed();
    QVERIFY(!pid.isEmpty());
    // On Linux a process that has ended and been reaped has no /proc entry, so this checks that
    // the stalled sleep is gone.
    QVERIFY(!QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));

    // A grab that ran out of time is not remembered: asking again runs FFmpeg again.
    maker.request(file("clip.mp4"), THUMB, &receiver, outcome.sink());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.deliveries, 2, 8000);
    QCOMPARE(ffmpeg.runs(), 2);
}

void TestPreviews::cachedAndSharedRequestsRunFfmpegOnce()
{
    const QString video = file("cached.mkv");
    QVERIFY(QFile::copy(file("clip.mp4"), video));
    // Each run prints the 64 x 48 yellow frame to standard output, where the maker reads it.
    ScriptedFfmpeg ffmpeg("cat '" + QFile::encodeName(file("frame.jpg")) + "'");
    PreviewMaker maker;
    QObject receiver;
    Outcome first;
    Outcome joined;

    maker.request(video, THUMB, &receiver, first.sink());
    // A second request for the same file and box while the first is pending joins it. Both get the
    // same picture from a single run.
    maker.request(video, THUMB, &receiver, joined.sink());
    QVERIFY(maker.wait_for_idle(10000));
    QCOMPARE(first.deliveries, 1);
    QCOMPARE(joined.deliveries, 1);
    QCOMPARE(first.picture.size(), QSize(60, 45));
    QCOMPARE(joined.picture, first.picture);
    QCOMPARE(ffmpeg.runs(), 1);
    // Frame at time 0, one frame, written as MJPEG to standard output. arguments() drops empty
    // parts, so this list is exactly what was passed.
    QCOMPARE(ffmpeg.arguments(),
             QStringList({"-ss", "0", "-i", video, "-frames:v", "1", "-q:v", "2", "-f", "image2pipe", "-vcodec",
                          "mjpeg", "pipe:1"}));

    // A rebuilt row asks again: the picture comes from the cache, later, never re-entrantly.
    Outcome again;
    maker.request(video, THUMB, &receiver, again.sink());
    // A cached answer is queued rather than called inside request, so nothing has arrived yet on
    // return.
    QCOMPARE(again.deliveries, 0);
    QTRY_COMPARE(again.deliveries, 1);
    QCOMPARE(again.picture, first.picture);
    QCOMPARE(ffmpeg.runs(), 1);

    // Another size is another picture; so is the same file once it has changed.
    Outcome enlarged;
    // A box larger than the frame keeps the frame's 64 x 48 size. The new box is a different cache
    // entry and needs a second run.
    maker.request(video, QSize(800, 800), &receiver, enlarged.sink(), PreviewMaker::Urgency::Now);
    QVERIFY(maker.wait_for_idle(10000));
    QCOMPARE(enlarged.picture.size(), QSize(64, 48));
    QCOMPARE(ffmpeg.runs(), 2);
    QFile changed(video);
    // Appending one byte changes the file, so the old cached thumbnail no longer applies and a
    // third run follows.
    QVERIFY(changed.open(QIODevice::Append) && changed.write("x") == 1);
    changed.close();
    Outcome after_change;
    maker.request(video, THUMB, &receiver, after_change.sink());
    QVERIFY(maker.wait_for_idle(10000));
    QCOMPARE(after_change.deliveries, 1);
    QCOMPARE(ffmpeg.runs(), 3);
}

void TestPreviews::removedReceiversGetNothing()
{
    PreviewMaker maker;
    auto *removed = new QObject;
    QObject kept;
    Outcome for_removed;
    Outcome for_kept;

    maker.request(file("red.png"), THUMB, removed, for_removed.sink());
    maker.request(file("red.png"), THUMB, &kept, for_kept.sink());
    // The receiver is deleted before the work finishes, so its sink must never be called while the
    // other receiver's sink still is.
    delete removed;
    QVERIFY(maker.wait_for_idle(10000));
    QCOMPARE(for_removed.deliveries, 0);
    QCOMPARE(for_kept.deliveries, 1);
    QCOMPARE(for_kept.picture.size(), QSize(40, 20));

    // The same from the cache, whose answer is also handed out later.
    auto *removed_later = new QObject;
    maker.request(file("red.png"), THUMB, removed_later, for_removed.sink());
    maker.request(file("red.png"), THUMB, &kept, for_kept.sink());
    delete removed_later;
    QTRY_COMPARE(for_kept.deliveries, 2);
    // The kept delivery has arrived, so any queued delivery for the deleted receiver would have
    // arrived too. One more pass of events lets it show up before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(for_removed.deliveries, 0);
}

void TestPreviews::abandonedRequestsRunNoFfmpeg()
{
    // Each run sleeps a second before printing the frame, which keeps both workers busy while more
    // requests queue up.
    ScriptedFfmpeg ffmpeg("sleep 1; cat '" + QFile::encodeName(file("frame.jpg")) + "'");
    PreviewMaker maker;
    QObject kept;
    Outcome busy;
    // Both workers grab a frame for a second, so what follows waits in the queue.
    for (const QString &name : {QStringLiteral("busy1.mp4"), QStringLiteral("busy2.mp4")}) {
        // Every request uses its own copy of the clip, so no two requests share a cache entry or a
        // pending job.
        QVERIFY(QFile::copy(file("clip.mp4"), file(name)));
        maker.request(file(name), THUMB, &kept, busy.sink());
    }
    // Both workers must be running before more requests come, or a worker could pick up a cleared
    // request before its receiver is gone.
    QTRY_COMPARE(ffmpeg.runs(), 2);

    // Rows cleared from the list while their thumbnails wait: nobody is left to show them.
    Outcome for_cleared;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("cleared%1.mp4").arg(i);
        QVERIFY(QFile::copy(file("clip.mp4"), file(name)));
        auto *cleared = new QObject;
        maker.request(file(name), THUMB, cleared, for_cleared.sink());
        delete cleared;
    }
    // Abandoned, then asked for again before a worker took it: the new row gets its picture.
    QVERIFY(QFile::copy(file("clip.mp4"), file("again.mp4")));
    auto *first_asker = new QObject;
    maker.request(file("again.mp4"), THUMB, first_asker, for_cleared.sink());
    // The first asker is deleted, leaving the job with no one to receive it. The second request
    // for the same file then has to revive that job rather than have it dropped.
    delete first_asker;
    Outcome again;
    maker.request(file("again.mp4"), THUMB, &kept, again.sink());

    QVERIFY(maker.wait_for_idle(20000));
    QTRY_COMPARE(again.deliveries, 1);
    QVERIFY(!again.picture.isNull());
    QCOMPARE(busy.deliveries, 2);
    QCOMPARE(for_cleared.deliveries, 0);
    // Three runs: the two busy ones plus again.mp4. None of the four cleared files ever reached
    // FFmpeg.
    QCOMPARE(ffmpeg.runs(), 3);
}

void TestPreviews::destroyedMakerStopsItsJobs()
{
    ScriptedFfmpeg ffmpeg("exec sleep 30");
    QObject receiver;
    Outcome outcome;
    auto maker = std::make_unique<PreviewMaker>();
    const QStringList videos = {"one.mp4", "two.mp4", "three.mp4"};
    for (const QString &name : videos) {
        QVERIFY(QFile::copy(file("clip.mp4"), file(name)));
        // Three hung grabs plus one picture all go to the same sink, so deliveries counts them
        // together.
        maker->request(file(name), THUMB, &receiver, outcome.sink());
    }
    maker->request(file("red.png"), THUMB, &receiver, outcome.sink());
    // At least one grab has started, so reset has a running process to stop, not just queued jobs.
    QTRY_VERIFY(ffmpeg.runs() >= 1);

    // The grabs would run for their whole 10 s limit; closing kills them at once.
    const int delivered_before = outcome.deliveries;
    QElapsedTimer clock;
    clock.start();
    maker.reset();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(50);
    QCOMPARE(outcome.deliveries, delivered_before);
}

// A run holds the frame grabs of video thumbnails only, and without taking a worker: the
// enlarged view and every other thumbnail are made meanwhile.
void TestPreviews::holdKeepsOnlyVideoThumbnailsWaiting()
{
    ScriptedFfmpeg ffmpeg("cat '" + QFile::encodeName(file("frame.jpg")) + "'");
    auto maker = std::make_unique<PreviewMaker>();
    QObject receiver;
    // Held before any request, so the three video thumbnails queue up as held from the start.
    maker->set_held(true);
    // More held grabs than the maker has workers.
    const QStringList videos = {"held1.mp4", "held2.mp4", "held3.mp4"};
    Outcome videoThumbnails;
    for (const QString &name : videos) {
        QVERIFY(QFile::copy(file("clip.mp4"), file(name)));
        maker->request(file(name), THUMB, &receiver, videoThumbnails.sink());
    }
    Outcome picture;
    Outcome drawing;
    Outcome enlarged;
    maker->request(file("red.png"), THUMB, &receiver, picture.sink());
    maker->request(file("drawing.svg"), THUMB, &receiver, drawing.sink());
    // The enlarged view of a held video is asked with Urgency::Now and gets through, using the
    // single FFmpeg run counted below.
    maker->request(file("held1.mp4"), QSize(400, 400), &receiver, enlarged.sink(), PreviewMaker::Urgency::Now);
    QTRY_COMPARE_WITH_TIMEOUT(enlarged.deliveries, 1, 8000);
    QCOMPARE(enlarged.picture.size(), QSize(64, 48));
    QTRY_COMPARE(picture.deliveries, 1);
    QTRY_COMPARE(drawing.deliveries, 1);
    QCOMPARE(picture.picture.size(), QSize(40, 20));
    // Waiting 200 ms gives held grabs a chance to run by mistake before the count is checked.
    QTest::qWait(200);
    QCOMPARE(videoThumbnails.deliveries, 0);
    QCOMPARE(ffmpeg.runs(), 1);

    maker->set_held(false);
    // Releasing lets all three held thumbnails run: three more runs on top of the enlarged view,
    // four in all.
    QTRY_COMPARE_WITH_TIMEOUT(videoThumbnails.deliveries, 3, 8000);
    QCOMPARE(videoThumbnails.picture.size(), QSize(60, 45));
    QCOMPARE(ffmpeg.runs(), 4);

    // A maker closed while it holds a thumbnail does not wait for a release.
    maker->set_held(true);
    // A new box size makes a new held job, not a cache hit.
    maker->request(file("held1.mp4"), QSize(30, 30), &receiver, videoThumbnails.sink());
    QElapsedTimer clock;
    clock.start();
    maker.reset();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

// A batch starting while a thumbnail's frame grab runs stops that grab; the thumbnail is made
// anew once the batch ends.
void TestPreviews::holdStopsAGrabInProgress()
{
    const QString video = file("held.mp4");
    QVERIFY(QFile::copy(file("clip.mp4"), video));
    // The first run hangs; later ones give the frame.
    ScriptedFfmpeg ffmpeg("[ \"$(wc -l < \"$(dirname \"$0\")/runs.log\")\" -eq 1 ] && exec sleep 30\ncat '"
                          + QFile::encodeName(file("frame.jpg")) + "'");

    PreviewMaker maker;
    QObject receiver;
    Outcome outcome;
    maker.request(video, THUMB, &receiver, outcome.sink());
    QTRY_COMPARE(ffmpeg.runs(), 1);
    // The hold comes after the grab has started, so it has to stop a running process rather than
    // keep a queued job waiting.
    maker.set_held(true);
    QTest::qWait(300);
    QCOMPARE(outcome.deliveries, 0);
    // Still one run: the stopped grab is not restarted while the hold lasts.
    QCOMPARE(ffmpeg.runs(), 1);

    maker.set_held(false);
    QTRY_COMPARE(outcome.deliveries, 1);
    QCOMPARE(outcome.picture.size(), QSize(60, 45));
    // After release the thumbnail is made anew, taking a second run.
    QCOMPARE(ffmpeg.runs(), 2);
}

// A click on a video row's thumbnail while a run holds the thumbnails opens its enlarged view.
void TestPreviews::enlargedViewOpensDuringARun()
{
    const QString video = file("running.mp4");
    QVERIFY(QFile::copy(file("clip.mp4"), video));
    ScriptedFfmpeg ffmpeg("cat '" + QFile::encodeName(file("frame.jpg")) + "'");
    auto item = std::make_unique<FileItem>();
    item->path = video;
    item->fmt.set(targets_for(QStringLiteral(".mp4")).first());
    auto window = std::make_unique<QWidget>();
    // The row takes ownership of the item and becomes a child of window, so destroying window also
    // destroys the row.
    auto *row = new FileRow(
        std::move(item), _services.services(),
        [](const QString &key, const TextValues &values) { return translate(QStringLiteral("en"), key, values); },
        Mode::Convert, window.get());
    _services.previews.set_held(true);
    // The run ends after the row has gone, and its thumbnail job settles before the FFmpeg
    // stand-in does.
    const auto end_run = qScopeGuard([this, &window]() {
        window.reset();
        _services.previews.set_held(false);
        _services.previews.wait_for_idle(10000);
    });
    window->show();

    auto *thumbnail = row->findChild<QLabel *>(QStringLiteral("preview_lbl"));
    QVERIFY(thumbnail != nullptr);
    // (5, 5) lies inside the thumbnail label. The event goes straight to the label, without
    // passing through the window's event routing.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(thumbnail, &press);
    // The popup is looked for among the window's descendants. Its enlarged picture is an urgent
    // request, which the hold does not stop.
    QTRY_COMPARE_WITH_TIMEOUT(window->findChildren<PreviewPopup *>().size(), 1, 8000);
    // The row's own thumbnail still waits for the end of the run.
    QVERIFY(thumbnail->pixmap(Qt::ReturnByValue).isNull());
}

void TestPreviews::photosShowUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QPoint>("red");  // a point in the shown red quadrant
    QTest::addColumn<QPoint>("blue");

    // Where the stored top-left quadrant is shown, for each EXIF orientation value.
    const QSize wide(60, 30);
    const QSize tall(30, 60);
    const QPoint top_left(7, 7);
    const QPoint wide_top_right(52, 7);
    const QPoint wide_bottom_right(52, 22);
    const QPoint wide_bottom_left(7, 22);
    const QPoint tall_top_right(22, 7);
    const QPoint tall_bottom_right(22, 52);
    const QPoint tall_bottom_left(7, 52);
    // Each blue point lies in the quadrant facing the red one in the shown picture, so a mirrored
    // or turned result fails at one point or both.
    QTest::newRow("1") << 1 << THUMB << wide << top_left << wide_bottom_right;
    QTest::newRow("2 mirrored") << 2 << THUMB << wide << wide_top_right << wide_bottom_left;
    QTest::newRow("3 half turn") << 3 << THUMB << wide << wide_bottom_right << top_left;
    QTest::newRow("4 flipped") << 4 << THUMB << wide << wide_bottom_left << wide_top_right;
    QTest::newRow("5 transposed") << 5 << THUMB << tall << top_left << tall_bottom_right;
    QTest::newRow("6 phone portrait") << 6 << THUMB << tall << tall_top_right << tall_bottom_left;
    QTest::newRow("7 transversed") << 7 << THUMB << tall << tall_bottom_right << top_left;
    QTest::newRow("8 quarter back") << 8 << THUMB << tall << tall_bottom_left << tall_top_right;
    // The box is turned with the picture: a portrait photo in a wide box stays inside it.
    QTest::newRow("6 in a wide box") << 6 << QSize(60, 30) << QSize(15, 30) << QPoint(11, 5) << QPoint(3, 22);
    // At natural size the turned photo is 40 x 80, with red in x 20-39, y 0-39.
    QTest::newRow("6 natural size") << 6 << QSize() << QSize(40, 80) << QPoint(30, 10) << QPoint(10, 70);
}

void TestPreviews::photosShowUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);

    // Each orientation gets its own file, so rows do not read a picture written by another row.
    const QString path = file(QStringLiteral("turned%1.jpg").arg(orientation));
    QVERIFY(writeBytes(path, turnedJpeg(static_cast<quint16>(orientation))));
    const QImage picture = make_preview(path, QStringLiteral(".jpg"), box);
    QCOMPARE(picture.size(), expected);
    QVERIFY2(near(picture.pixel(red), Qt::red), qPrintable(QColor(picture.pixel(red)).name()));
    QVERIFY2(near(picture.pixel(blue), Qt::blue), qPrintable(QColor(picture.pixel(blue)).name()));
}

// Files that are not regular files, whatever their names say, have no picture and never hold
// a worker: a FIFO would block it for good, a link to an endless device would fill the memory.
void TestPreviews::unreadableFilesEndAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link_to");  // empty: a FIFO

    QTest::newRow("fifo named png") << "fifo.png" << QString();
    QTest::newRow("fifo named svg") << "fifo.svg" << QString();
    QTest::newRow("fifo named mp4") << "fifo.mp4" << QString();
    QTest::newRow("zero device named svg") << "zero.svg"
                                           << "/dev/zero";
    QTest::newRow("random device named svg") << "random.svg"
                                             << "/dev/urandom";
}

void TestPreviews::unreadableFilesEndAtOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, link_to);

    const QString path = file(name);
    // An empty link target means a FIFO with no writer. Opening it for reading would wait until a
    // writer appears.
    if (link_to.isEmpty()) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(link_to, path));
    }
    // The maker the rows share: the test process ends only if closing it never waits on a worker.
    QObject receiver;
    Outcome outcome;
    // The shared maker is used on purpose. A worker left blocked here would have to be given up
    // when the test program closes it.
    _services.previews.request(path, THUMB, &receiver, outcome.sink());
    // The wait is bounded at three seconds. The FIFO is unblocked before the check, so a failing
    // QVERIFY does not leave a worker waiting on it.
    const bool delivered = QTest::qWaitFor([&outcome]() { return outcome.deliveries > 0; }, 3000);
    if (link_to.isEmpty()) {
        unblockReaders(path);
    }
    QVERIFY(delivered);
    QCOMPARE(outcome.deliveries, 1);
    QVERIFY(outcome.picture.isNull());
}

void TestPreviews::closingLeavesAStuckWorkerBehind()
{
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool finished = false;
    // The maker gets its own picture-making function. This one signals that it started, then
    // ignores any stop flag until the test sets released.
    auto maker = std::make_unique<PreviewMaker>(
        nullptr, [&](const QString &, const QString &, QSize, int, const std::atomic<bool> *) {
            std::unique_lock<std::mutex> lock(mutex);
            entered = true;
            changed.notify_all();
            // Deaf to every flag, like a read from a share that stopped answering.
            changed.wait(lock, [&released]() { return released; });
            finished = true;
            changed.notify_all();
            // The result is a valid 1 x 1 picture, so any delivery from the stuck worker would
            // raise the count checked at the end.
            return PreviewOutcome {QImage(1, 1, QImage::Format_RGB32), true};
        });
    QObject receiver;
    Outcome outcome;
    maker->request(file("red.png"), THUMB, &receiver, outcome.sink());
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Closing must start while the worker is inside the function, so the test waits until it
        // has entered.
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(5), [&entered]() { return entered; }));
    }
    // Lets the worker go after a while, so a maker that waits for it does come back.
    std::thread releaser([&]() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(8), [&released]() { return released; });
        released = true;
        changed.notify_all();
    });
    QElapsedTimer clock;
    clock.start();
    maker.reset();
    const qint64 closing_ms = clock.elapsed();
    {
        // Released right after closing, whether or not closing waited. The releaser thread then
        // ends at once and can be joined.
        const std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    releaser.join();
    {
        // The worker ends without touching the maker that has gone.
        std::unique_lock<std::mutex> lock(mutex);
        // The worker must finish before the test returns, because its function holds references to
        // the local mutex, condition variable and flags.
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(5), [&finished]() { return finished; }));
    }
    QTest::qWait(50);
    // The stuck worker's picture arrives after its maker is gone and must not reach the sink.
    QCOMPARE(outcome.deliveries, 0);
    // The timing is checked last, after the worker and the releaser are done, so a failure cannot
    // return while threads still use these locals.
    QVERIFY2(closing_ms < 5000, qPrintable(QString::number(closing_ms)));
}

VELMORA_TEST_MAIN(TestPreviews)
#include "tst_previews.moc"
