// The window program asked to stop while a conversion runs (logging out, a service manager,
// Ctrl+C in its terminal): it cancels the jobs, lets them clean up and exits, leaving no output
// behind. The program is the real window with a batch started once it shows; the conversion
// is the fake ffmpeg, which writes its output file and then hangs until killed.
#include "engine/fakeffmpeg/fakeffmpegfixture.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/types.h>

using namespace velmora;

class TestStopSignal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stopRequestCancelsAndCleansUp_data();
    void stopRequestCancelsAndCleansUp();

private:
    std::unique_ptr<testing::FakeFfmpeg> _fake;
};

void TestStopSignal::initTestCase()
{
    QVERIFY(testing::isolateWindow());  // the window program inherits both folders
    _fake = std::make_unique<testing::FakeFfmpeg>();
    QVERIFY(_fake->isValid());
}

void TestStopSignal::stopRequestCancelsAndCleansUp_data()
{
    QTest::addColumn<int>("signal_number");
    QTest::addColumn<bool>("closed");  // the user closed the window, its jobs still running
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("Ctrl+C") << int(SIGINT) << false;
    QTest::newRow("SIGTERM, window closed") << int(SIGTERM) << true;
}

void TestStopSignal::stopRequestCancelsAndCleansUp()
{
    QFETCH(int, signal_number);
    QFETCH(bool, closed);
    QTemporaryDir media;
    QTemporaryDir scratch;
    const QString input = media.filePath(QStringLiteral("clip.mkv"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not really a video");
    file.close();
    const QString pids = scratch.filePath(QStringLiteral("pids"));
    // Conversions start with "-y"; the thumbnail's frame grab does not and just fails.
    _fake->setRules({{QStringLiteral("ffmpeg -y"), QStringLiteral("create=1"), QStringLiteral("pidfile=") + pids,
                      QStringLiteral("stderr=  Duration: 00:10:00.00,\\n"), QStringLiteral("hang=1")}});

    QProcess window;
    window.setProgram(qEnvironmentVariable("VELMORA_TEST_BINARY_DIR")
                      + QStringLiteral("/tests/app/velmora_batch_window"));
    window.setArguments({input});
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (closed) {
        environment.insert(QStringLiteral("VELMORA_TEST_CLOSE_WINDOW"), QStringLiteral("1"));
    }
    window.setProcessEnvironment(environment);
    window.start();
    QVERIFY2(window.waitForStarted(), qPrintable(window.errorString()));
    const auto entries = [&media] {
        return QDir(media.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // FFmpeg runs and has begun its output.
    QTRY_COMPARE_WITH_TIMEOUT(testing::childPids(pids).size(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(entries().size() > 1, 10000);
    if (closed) {
        // Closing leaves the jobs running: the program waits for them.
        QVERIFY(!window.waitForFinished(300));
    }

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(static_cast<pid_t>(window.processId()), signal_number), 0);
    QVERIFY(window.waitForFinished(20000));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // FFmpeg is gone (the fake hangs for 60 s otherwise), and so is everything it wrote.
    QVERIFY(!testing::isRunning(testing::childPids(pids).value(0)));
    QCOMPARE(entries(), QStringList {QStringLiteral("clip.mkv")});
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window.exitCode(), 0);
    // A stop is no normal end: the running mark stays, and the next start offers the list. A
    // window the user closed first ended its list normally.
    QDir data(testing::isolatedProgramDataFolder());
    QCOMPARE(data.exists(QStringLiteral("running")), !closed);
    QVERIFY(data.removeRecursively());
}

VELMORA_TEST_GUILESS_MAIN(TestStopSignal)
#include "tst_stopsignal.moc"
