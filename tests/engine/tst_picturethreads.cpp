// GCC 12 with sanitizers misreads the copies of the optional texts in ConversionOptions that
// the job lambdas make as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/picture/picturecompress.h"
#include "engine/picture/rasterconvert.h"
#include "engine/svg/svgrender.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

// One conversion for the worker pool: where it writes, and the call that does the work and reports
// a JobResult.
struct Job
{
    // Path the job writes to; mixedJobsAtOnce also expects a successful job's message to equal
    // this path.
    QString output;
    QByteArray format;  // what QImageReader must find in the output
    // Runs on whichever worker claims the job, so the lambdas capture by value and share nothing
    // mutable between jobs.
    std::function<JobResult()> run;
};

// Four workers take the jobs in turn, as the batch runner's pool does. Plain threads, so the
// thread checker sees every hand-over.
QList<JobResult> runAtOnce(const QList<Job> &jobs)
{
    // Sized before any thread starts, so each worker only assigns its own slot and the vector is
    // never resized while threads run.
    QVector<JobResult> results(jobs.size());
    // Shared claim counter: each next++ hands out one index exactly once across all four threads;
    // with 28 jobs, indexes 0 to 27 are claimed and every later increment returns 28 or more,
    // which ends that worker's loop.
    std::atomic_int next {0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        // Captures jobs, results and next by reference, which holds only because every thread is
        // joined before this function returns.
        workers.emplace_back([&] {
            for (int index = next++; index < jobs.size(); index = next++) {
                results[index] = jobs.at(index).run();
            }
        });
    }
    // The join is the hand-over point: after it, every slot written by a worker is visible here.
    for (std::thread &worker : workers) {
        worker.join();
    }
    // Results stay in job order, not finishing order, so results[i] belongs to jobs[i].
    return results.toList();
}

// True only if the file opened for writing and every byte was written; a short write counts as
// failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Picture jobs share the image library, QFontDatabase and the file system; several run at once
// on the worker pool.
class TestPictureThreads final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mixedJobsAtOnce();
    void jobsWritingTheSameOutput();

private:
    QString fixture(const QString &name) const { return _dir.filePath(name); }

    // Holds every fixture and output; it is removed with the test object.
    QTemporaryDir _dir;
};

// Builds the inputs the jobs read: a PNG with transparency, a JPEG and a three-frame GIF made by
// the external convert tool, and an SVG with text.
void TestPictureThreads::initTestCase()
{
    QVERIFY(_dir.isValid());
    // The left 60 columns get an opaque gradient and the right half stays transparent; the largest
    // values, at x 59 and y 79, are 236 and 237, so every channel stays within 0 to 255.
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            picture.setPixel(x, y, qRgba(x * 4, y * 3, 90, 255));
        }
    }
    QVERIFY(picture.save(fixture(QStringLiteral("picture.png"))));
    // runTool must report exit code 0; this one makes a 160x120 JPEG.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-size"), QStringLiteral("160x120"), QStringLiteral("plasma:"),
                               fixture(QStringLiteral("photo.jpg"))}),
             0);
    // Three 16x16 single-colour frames with a delay of 10 between them.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"),
                               QStringLiteral("16x16"), QStringLiteral("xc:red"), QStringLiteral("xc:lime"),
                               QStringLiteral("xc:blue"), fixture(QStringLiteral("anim.gif"))}),
             0);
    // Two text elements name their fonts in different ways, one by attribute and one in a style,
    // so the SVG jobs look up fonts from several threads at once.
    QVERIFY(writeBytes(fixture(QStringLiteral("text.svg")),
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40\">"
                       "<text x=\"4\" y=\"30\" font-family=\"DejaVu Sans\" font-size=\"24\">Velmora</text>"
                       "<text x=\"4\" y=\"38\" style=\"font-family: Liberation Sans, sans-serif\">x</text></svg>"));
}

// Queues 28 jobs, seven kinds in each of four rounds, each writing its own output, so no two jobs
// share a file.
void TestPictureThreads::mixedJobsAtOnce()
{
    // Copied into each ico lambda, so every ico job holds its own options.
    ConversionOptions icon_options;
    icon_options.ico_size = QStringLiteral("64x64");
    QList<Job> jobs;
    for (int round = 0; round < 4; ++round) {
        // The round number keeps the 28 outputs apart, e.g. round 2 writes svg2.png and
        // picture2.ico.
        const QString n = QString::number(round);
        const QString svg_png = fixture(QStringLiteral("svg") + n + QStringLiteral(".png"));
        jobs.append({svg_png, "png", [=] {
                         return convert_svg(fixture(QStringLiteral("text.svg")), svg_png, QStringLiteral("png"), {});
                     }});
        const QString svg_jpg = fixture(QStringLiteral("svg") + n + QStringLiteral(".jpg"));
        // The target is given as "jpg" but the reader must report the format as "jpeg".
        jobs.append({svg_jpg, "jpeg", [=] {
                         return convert_svg(fixture(QStringLiteral("text.svg")), svg_jpg, QStringLiteral("jpg"), {});
                     }});
        const QString jpg = fixture(QStringLiteral("picture") + n + QStringLiteral(".jpg"));
        jobs.append({jpg, "jpeg", [=] {
                         return convert_with_image_library(fixture(QStringLiteral("picture.png")), jpg,
                                                           QStringLiteral(".png"), QStringLiteral("jpg"), {});
                     }});
        const QString ico = fixture(QStringLiteral("picture") + n + QStringLiteral(".ico"));
        jobs.append({ico, "ico", [=] {
                         return convert_with_image_library(fixture(QStringLiteral("picture.png")), ico,
                                                           QStringLiteral(".png"), QStringLiteral("ico"), icon_options);
                     }});
        const QString frame = fixture(QStringLiteral("frame") + n + QStringLiteral(".webp"));
        jobs.append({frame, "webp", [=] {
                         // Built inside the lambda so each worker makes its own options; gif_frame
                         // follows the round, 0 to 3.
                         ConversionOptions options;
                         options.gif_frame = round;
                         return convert_with_image_library(fixture(QStringLiteral("anim.gif")), frame,
                                                           QStringLiteral(".gif"), QStringLiteral("webp"), options);
                     }});
        const QString small_png = fixture(QStringLiteral("picture_compressed") + n + QStringLiteral(".png"));
        jobs.append({small_png, "png", [=] {
                         return compress_picture(fixture(QStringLiteral("picture.png")), small_png,
                                                 QStringLiteral(".png"), 40 + round * 20);
                     }});
        const QString small_jpg = fixture(QStringLiteral("photo_compressed") + n + QStringLiteral(".jpg"));
        jobs.append({small_jpg, "jpeg", [=] {
                         return compress_picture(fixture(QStringLiteral("photo.jpg")), small_jpg,
                                                 QStringLiteral(".jpg"), 30 + round * 20);
                     }});
    }

    // Checked only after every thread has joined: each job succeeded, reported its output path as
    // message, and left a file the reader names in the expected format and can decode.
    const QList<JobResult> results = runAtOnce(jobs);
    QCOMPARE(results.size(), jobs.size());
    for (int index = 0; index < jobs.size(); ++index) {
        QVERIFY2(results.at(index).success, qPrintable(results.at(index).message));
        QCOMPARE(results.at(index).message, jobs.at(index).output);
        QImageReader reader(jobs.at(index).output);
        QCOMPARE(reader.format(), jobs.at(index).format);
        QVERIFY(!reader.read().isNull());
    }
    // No "*.temp.png" file may remain, hidden ones included: every temporary picture left by a
    // conversion must be gone.
    QVERIFY(QDir(_dir.path()).entryList({QStringLiteral("*.temp.png")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestPictureThreads::jobsWritingTheSameOutput()
{
    // Each job replaces the file whole: whichever finishes last, the file is a complete picture.
    const QString shared = fixture(QStringLiteral("shared.png"));
    // Eight sizes; each job writes shared.png at one of them.
    const QList<int> sides = {16, 24, 32, 48, 64, 96, 128, 256};
    QList<Job> jobs;
    for (const int side : sides) {
        jobs.append({shared, "png", [=] {
                         ConversionOptions options;
                         // E.g. side 48 gives "48x48".
                         options.resolution = QStringLiteral("%1x%1").arg(side);
                         return convert_with_image_library(fixture(QStringLiteral("picture.png")), shared,
                                                           QStringLiteral(".png"), QStringLiteral("png"), options);
                     }});
    }
    const QList<JobResult> results = runAtOnce(jobs);
    for (const JobResult &result : results) {
        QVERIFY2(result.success, qPrintable(result.message));
    }
    const QImage written(shared);
    QVERIFY(!written.isNull());
    // The surviving file must be one job's whole output: a width from sides, or 120, the width of
    // picture.png itself.
    QVERIFY(sides.contains(written.width()) || written.width() == 120);
    // Only shared.png may remain: no hidden or temporary sibling from any of the eight writes.
    QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("shared*")}, QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("shared.png")});
}

VELMORA_TEST_MAIN(TestPictureThreads)
#include "tst_picturethreads.moc"
