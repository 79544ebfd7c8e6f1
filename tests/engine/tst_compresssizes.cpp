// Compression with the real coders: a file that would come out no smaller than it went in
// is kept as it was, and every compression says what became of the size.
#include "engine/engine.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Reads the whole file, or gives an empty array when it can't be opened, so a missing fixture
// fails the emptiness check and a missing output compares as empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestCompressSizes final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void outputNeverLargerThanItsInput_data();
    void outputNeverLargerThanItsInput();

private:
    QString file(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
};

void TestCompressSizes::initTestCase()
{
    // Builds "-f lavfi -i <source> <coding options> <path>", so each fixture is generated by
    // FFmpeg at test time from a synthetic source, written into the temporary folder.
    const auto ffmpeg = [this](const QStringList &source, const QStringList &coding, const char *name) {
        return testing::makeWithFfmpeg(QStringList {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i")}
                                       + source + coding + QStringList {file(QString::fromLatin1(name))});
    };
    // The same two-second tone is coded twice: at 32k it has little left to lose, so the
    // high-quality row expects it kept, while the 320k copy is the one expected to shrink at
    // quality 10.
    const QStringList tone {QStringLiteral("sine=duration=2")};
    QVERIFY(ffmpeg(tone, {QStringLiteral("-b:a"), QStringLiteral("32k")}, "low.mp3"));
    QVERIFY(ffmpeg(tone, {QStringLiteral("-b:a"), QStringLiteral("320k")}, "high.mp3"));
    // As small as the video coder makes it: its highest quality can only be larger.
    QVERIFY(ffmpeg({QStringLiteral("testsrc=size=64x48:rate=5:duration=1")},
                   {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-crf"), QStringLiteral("51"),
                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")},
                   "tiny.mp4"));
    // One pixel without any metadata: nothing is left to take off.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-size"), QStringLiteral("1x1"), QStringLiteral("xc:red"),
                               QStringLiteral("-strip"), file(QStringLiteral("tiny.png"))}),
             0);
    // A fixed seed gives the same plasma picture on every run, so its expected shrinking at
    // quality 50 does not vary between runs.
    QCOMPARE(testing::runTool(QStringLiteral("convert"),
                              {QStringLiteral("-seed"), QStringLiteral("1"), QStringLiteral("-size"),
                               QStringLiteral("256x256"), QStringLiteral("plasma:fractal"),
                               file(QStringLiteral("plasma.png"))}),
             0);
}

void TestCompressSizes::outputNeverLargerThanItsInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("kept");

    QTest::newRow("tiny picture") << "tiny.png" << 80 << true;
    QTest::newRow("low-bit-rate MP3 at high quality") << "low.mp3" << 100 << true;
    QTest::newRow("smallest video at high quality") << "tiny.mp4" << 100 << true;
    QTest::newRow("picture that shrinks") << "plasma.png" << 50 << false;
    QTest::newRow("MP3 that shrinks") << "high.mp3" << 10 << false;
}

void TestCompressSizes::outputNeverLargerThanItsInput()
{
    QFETCH(QString, input);
    QFETCH(int, quality);
    QFETCH(bool, kept);
    const QString path = file(input);
    const QByteArray original = contentOf(path);
    QVERIFY(!original.isEmpty());

    // On success the message holds the output path, which is why it is compared with a path and
    // later read as a file; on failure it is the error text printed here.
    const JobResult result = compress_file(path, quality);
    QVERIFY2(result.success, qPrintable(result.message));
    const QFileInfo input_info(path);
    // The output sits beside the input as <complete base name>_compressed.<suffix>, e.g. low.mp3
    // gives low_compressed.mp3 in the same folder.
    QCOMPARE(result.message,
             input_info.dir().filePath(input_info.completeBaseName() + QStringLiteral("_compressed.")
                                       + input_info.suffix()));
    QCOMPARE(result.kept_original, kept);
    QCOMPARE(result.input_bytes, qint64(original.size()));
    const QByteArray output = contentOf(result.message);
    QCOMPARE(result.output_bytes, qint64(output.size()));
    // Kept means the output equals the input byte for byte; otherwise it must be strictly smaller,
    // with equal size counting as a failure.
    if (kept) {
        QVERIFY(output == original);
    } else {
        QVERIFY2(output.size() < original.size(), qPrintable(QString::number(output.size())));
    }
    QVERIFY(contentOf(path) == original);
    // No staged file matching *.part-* may remain; QDir::Hidden makes names beginning with a dot
    // show up too.
    QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("*.part-*")}, QDir::Files | QDir::Hidden), QStringList());
}

VELMORA_TEST_GUILESS_MAIN(TestCompressSizes)
#include "tst_compresssizes.moc"
