/*
 * Builds a scratch folder of irregular inputs once: three FIFOs, a symlink to /dev/zero, a folder
 * named like a video, and one ordinary file. Each data row then points an engine entry point or
 * the two media probes at one of them. Every row expects the fixed refusal, no call recorded by
 * the shared FakeFfmpeg, and no output folder or joined file left behind. init clears the recorded
 * calls, so each row's check sees only its own calls.
 */
#include "engine/av/mediaprobe.h"
#include "engine/engine.h"
#include "engine/enginesettings.h"
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "engine/naming/renametags.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora;

// Inputs that are not regular files (a FIFO without a writer, a link to /dev/zero, a folder)
// would block a worker for ever once read or handed to FFmpeg: every entry point and probe
// refuses them before it starts anything.
class TestIrregularInput final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void entryPointsRefuse_data();
    void entryPointsRefuse();
    void probesDoNotRun_data();
    void probesDoNotRun();

private:
    // Resolves a bare name inside the temporary folder that initTestCase fills; every row names
    // its input this way.
    QString file(const QString &name) const { return _dir.filePath(name); }

    // Created once in initTestCase and kept for the whole run; its recorded calls are what the
    // rows check to see whether anything reached FFmpeg.
    std::unique_ptr<testing::FakeFfmpeg> _fake;
    QTemporaryDir _dir;
};

void TestIrregularInput::initTestCase()
{
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
    for (const char *name : {"fifo.mp3", "fifo.mp4", "fifo.png"}) {
        // mkfifo returns 0 on success; the pipes never get a writer, so opening one for reading
        // would wait indefinitely.
        QCOMPARE(::mkfifo(QFile::encodeName(file(QString::fromUtf8(name))).constData(), 0600), 0);
    }
    // Following the link reaches a character device that never ends, so the check has to look at
    // the link's target to see that it is not a regular file.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file(QStringLiteral("zero.mp3"))));
    // A folder with a video extension, which an extension check alone would accept.
    QVERIFY(QDir(_dir.path()).mkdir(QStringLiteral("folder.mp4")));
    QFile good(file(QStringLiteral("good.mp4")));
    QVERIFY(good.open(QIODevice::WriteOnly));
    // The one regular file: the join rows put it first, so their refusal must come from the second
    // input.
    good.write("media");
}

void TestIrregularInput::init()
{
    // Clears the calls recorded by earlier rows; the emptiness check in each row depends on this.
    _fake->reset();
}

void TestIrregularInput::entryPointsRefuse_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("input");

    QTest::newRow("convert a FIFO") << "convert" << "fifo.mp3";
    QTest::newRow("convert a link to /dev/zero") << "convert" << "zero.mp3";
    QTest::newRow("convert a picture FIFO") << "convert" << "fifo.png";
    QTest::newRow("convert a folder") << "convert" << "folder.mp4";
    QTest::newRow("compress a FIFO") << "compress" << "fifo.mp4";
    QTest::newRow("compress a link to /dev/zero") << "compress" << "zero.mp3";
    QTest::newRow("compress a picture FIFO") << "compress" << "fifo.png";
    QTest::newRow("split a FIFO") << "split" << "fifo.mp4";
    QTest::newRow("split a folder") << "split" << "folder.mp4";
    QTest::newRow("join with a FIFO second") << "join" << "fifo.mp4";
    QTest::newRow("join with a folder second") << "join" << "folder.mp4";
}

void TestIrregularInput::entryPointsRefuse()
{
    QFETCH(QString, entry);
    QFETCH(QString, input);
    const QString path = file(input);
    const QString out_dir = file(QStringLiteral("out"));
    JobResult result;
    if (entry == QLatin1String("convert")) {
        // Picture inputs ask for jpg and the others for wav, so the .png FIFO is refused under a
        // picture target as well.
        result = convert_file(path, input.endsWith(QLatin1String(".png")) ? QStringLiteral("jpg") : QStringLiteral("wav"),
                              {}, out_dir);
    } else if (entry == QLatin1String("compress")) {
        result = compress_file(path, 80, out_dir);
    } else if (entry == QLatin1String("split")) {
        result = split_video(path, out_dir);
    } else {
        result = join_files({file(QStringLiteral("good.mp4")), path}, file(QStringLiteral("joined.mp4")));
    }
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Input file is not a regular file."));
    QVERIFY(_fake->calls().isEmpty());
    // Neither the output folder nor the join target may exist: the refusal must come before any
    // folder is made or any file is written.
    QVERIFY(!QFileInfo::exists(out_dir));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("joined.mp4"))));
}

void TestIrregularInput::probesDoNotRun_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("FIFO") << "fifo.mp4";
    QTest::newRow("link to /dev/zero") << "zero.mp3";
    QTest::newRow("folder") << "folder.mp4";
}

void TestIrregularInput::probesDoNotRun()
{
    QFETCH(QString, input);
    // With every run told to hang, a probe that did start FakeFfmpeg would not return promptly.
    _fake->setRules({{QString(), QStringLiteral("hang=1")}});
    QVERIFY(!_get_media_info(file(input)).streams);
    const RenameTags tags = _get_media_info_for_rename(file(input), TagProbe::Run);
    // A default-constructed RenameTags gives the resolution that a refused probe must leave unset.
    QCOMPARE(tags.res, RenameTags().res);
    QVERIFY(_fake->calls().isEmpty());
}

VELMORA_TEST_GUILESS_MAIN(TestIrregularInput)
#include "tst_irregularinput.moc"
