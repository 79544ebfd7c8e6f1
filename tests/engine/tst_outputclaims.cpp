// One batch never writes one output twice: the claim keys, the all-or-nothing claim, racing
// workers, and the refusal coming out of the entry points.
#include "engine/convertfile.h"
#include "engine/enginesettings.h"
#include "engine/jobs/outputclaims.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace velmora;

class TestOutputClaims final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void claims_data();
    void claims();
    void racingWorkersGetEachPathOnce();
    void conversionsOfOneBatchNeverShareAnOutput();

private:
    QTemporaryDir _dir;
};

void TestOutputClaims::initTestCase()
{
    QVERIFY(_dir.isValid());
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("out/sub")));
    QVERIFY(QFile::link(_dir.filePath(QStringLiteral("out")), _dir.filePath(QStringLiteral("link"))));
    set_engine_settings_source([] { return EngineSettings(); });
}

void TestOutputClaims::keys_data()
{
    // Paths relative to the test folder; "link" is a symbolic link to "out".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("case_insensitive");
    QTest::addColumn<bool>("same");
    QTest::newRow("dot segments") << "out/a.png" << "out/sub/../a.png" << false << true;
    QTest::newRow("doubled slashes") << "out/a.png" << "out//./a.png" << false << true;
    QTest::newRow("folder through a link") << "out/a.png" << "link/a.png" << false << true;
    QTest::newRow("case differs on Linux") << "out/x.PNG" << "out/x.png" << false << false;
    QTest::newRow("case differs on Windows") << "out/x.PNG" << "out/x.png" << true << true;
    QTest::newRow("folder case on Windows") << "OUT/new/a.png" << "out/NEW/a.png" << true << true;
    QTest::newRow("missing folder, cleaned") << "gone/x/../a.png" << "gone/a.png" << false << true;
    QTest::newRow("other folder") << "out/a.png" << "out/sub/a.png" << false << false;
    QTest::newRow("other extension") << "out/a.png" << "out/a.jpg" << true << false;
}

void TestOutputClaims::keys()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, case_insensitive);
    QFETCH(bool, same);
    const Qt::CaseSensitivity names = case_insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QCOMPARE(OutputClaims::key_for(_dir.filePath(first), names) == OutputClaims::key_for(_dir.filePath(second), names),
             same);
}

void TestOutputClaims::claims_data()
{
    // Each job's paths separated by ","; jobs by ";". The results: 1 claimed, 0 refused.
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("held");
    QTest::newRow("distinct outputs") << "a.png;b.png;c.png" << "111" << "" << 3;
    QTest::newRow("second writer refused") << "a.png;a.png" << "10" << "a.png" << 1;
    QTest::newRow("split clashing with a conversion holds nothing")
        << "m_audio.mp3;m_video.mp4,m_audio.mp3;m_video.mp4" << "101" << "m_audio.mp3" << 2;
    QTest::newRow("one job naming one path twice") << "a.png,a.png" << "0" << "a.png" << 0;
    QTest::newRow("nothing to claim") << "" << "1" << "" << 0;
}

void TestOutputClaims::claims()
{
    QFETCH(QString, jobs);
    QFETCH(QString, results);
    QFETCH(QString, taken);
    QFETCH(int, held);
    OutputClaims claims;
    QString actual_results;
    QString last_taken;
    for (const QString &job : jobs.split(QLatin1Char(';'))) {
        QStringList paths;
        for (const QString &name : job.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            paths << _dir.filePath(QStringLiteral("out/") + name);
        }
        QString refused;
        actual_results += claims.claim(paths, &refused) ? QLatin1Char('1') : QLatin1Char('0');
        if (!refused.isEmpty()) {
            last_taken = QFileInfo(refused).fileName();
        }
    }
    QCOMPARE(actual_results, results);
    QCOMPARE(last_taken, taken);
    QCOMPARE(claims.size(), held);
}

void TestOutputClaims::racingWorkersGetEachPathOnce()
{
    // Eight workers race for the same forty outputs; every output goes to exactly one.
    constexpr int WORKERS = 8;
    constexpr int PATHS = 40;
    OutputClaims claims;
    std::atomic_int wins{0};
    std::atomic_bool go{false};
    std::vector<std::thread> workers;
    const QString folder = _dir.filePath(QStringLiteral("out"));
    for (int worker = 0; worker < WORKERS; ++worker) {
        workers.emplace_back([&claims, &wins, &go, folder] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int index = 0; index < PATHS; ++index) {
                if (claims.claim({folder + QStringLiteral("/f") + QString::number(index) + QStringLiteral(".png")})) {
                    ++wins;
                }
            }
        });
    }
    go = true;
    for (std::thread &worker : workers) {
        worker.join();
    }
    QCOMPARE(wins.load(), PATHS);
    QCOMPARE(claims.size(), PATHS);
}

void TestOutputClaims::conversionsOfOneBatchNeverShareAnOutput()
{
    // a/pic.png and b/pic.bmp both become out/pic.jpg with the default pattern "{name}".
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("b")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(_dir.filePath(QStringLiteral("a/pic.png"))));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(_dir.filePath(QStringLiteral("b/pic.bmp"))));
    const QString output_dir = _dir.filePath(QStringLiteral("out"));
    const QString output = output_dir + QStringLiteral("/pic.jpg");

    const auto batch = std::make_shared<OutputClaims>();
    const auto first = std::make_shared<JobTracker>();
    const auto second = std::make_shared<JobTracker>();
    first->set_output_claims(batch);
    second->set_output_claims(batch);
    const JobResult written = convert_file(_dir.filePath(QStringLiteral("a/pic.png")), QStringLiteral("JPG"), {},
                                           output_dir, first, true);
    QVERIFY2(written.success, qPrintable(written.message));
    const QByteArray red_output = [&output] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const JobResult refused = convert_file(_dir.filePath(QStringLiteral("b/pic.bmp")), QStringLiteral("JPG"), {},
                                           output_dir, second, true);
    QVERIFY(!refused.success);
    QCOMPARE(refused.message,
             QStringLiteral("Another file of this batch writes the same output: ") + QDir::toNativeSeparators(output));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), red_output);

    // A later run (a new batch) may write it again.
    const auto next_run = std::make_shared<JobTracker>();
    next_run->set_output_claims(std::make_shared<OutputClaims>());
    QVERIFY(convert_file(_dir.filePath(QStringLiteral("b/pic.bmp")), QStringLiteral("JPG"), {}, output_dir, next_run,
                         true)
                .success);
}

QTEST_GUILESS_MAIN(TestOutputClaims)
#include "tst_outputclaims.moc"
