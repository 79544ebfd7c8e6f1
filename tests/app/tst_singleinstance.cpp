/*
 * Tests how a running ConverterUI takes paths from later starts of the program. A later copy sends
 * its arguments over a local channel to the window's server and exits with 0, and the window lists
 * them. The payload is the paths joined by "||"; decoding drops empty pieces and replaces invalid
 * UTF-8. init builds a fresh window for each test and cleanup destroys it, so each test starts
 * with one server holding the channel and its lock claim. The real binary is run through
 * runLaterCopy or, for copies started together, in a private runtime folder of their own.
 */
#include "app/converterui.h"
#include "app/singleinstance.h"
#include "support/testmain.h"
#include "support/windowenv.h"

#include <QApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace velmora;

namespace {

// The later copy is the real program, started on the offscreen platform with the same
// private runtime and settings folders as this test.
int runLaterCopy(const QStringList &arguments)
{
    // The binary is found through VELMORA_TEST_BINARY_DIR, and no environment is set, so the copy
    // inherits this test's.
    QProcess process;
    process.setProgram(qEnvironmentVariable("VELMORA_TEST_BINARY_DIR") + QStringLiteral("/app/velmora"));
    process.setArguments(arguments);
    process.start();
    // waitForFinished fails when the copy hangs past 20 s or never starts; the copy is then killed
    // and -1 returned.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // A crash also gives -1, so only a normal exit can match the expected 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decodesPayload_data();
    void decodesPayload();
    void laterStartHandsPathsOver_data();
    void laterStartHandsPathsOver();
    void emptyStartAddsNothing();
    void largePayloadArrivesWhole();
    void invalidUtf8NeverStopsTheRunningCopy();
    void secondServerNeverTakesTheChannel();
    void closingWindowGivesUpTheChannel();
    void copiesStartedTogetherLeaveOneRunning();
    void listensOnlyAsTheFirstCopy();
    void handOverRestoresAMinimisedWindow();
    void laterCopyNeverTouchesTheKeptList();

private:
    testing::RecordedServices _services;
    // Rebuilt in init and reset in cleanup, so every test starts with a window whose server holds
    // the channel.
    std::unique_ptr<ConverterUI> _window;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(testing::isolateWindow());
}

void TestSingleInstance::init()
{
    _window = std::make_unique<ConverterUI>(_services.window());
}

void TestSingleInstance::cleanup()
{
    _window.reset();
}

void TestSingleInstance::decodesPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("paths");

    QTest::newRow("two") << QByteArray("/a.png||/b.mp4") << QStringList {"/a.png", "/b.mp4"};
    // Splitting "/a||||/b" on "||" yields "/a", an empty piece and "/b"; the empty piece is
    // dropped.
    QTest::newRow("empty piece dropped") << QByteArray("/a||||/b") << QStringList {"/a", "/b"};
    QTest::newRow("leading and trailing") << QByteArray("||/a||") << QStringList {"/a"};
    QTest::newRow("nothing") << QByteArray() << QStringList {};
    QTest::newRow("utf-8") << QByteArray("/m\xc3\xbcsik.mp3") << QStringList {QStringLiteral("/müsik.mp3")};
    // The byte 0xFF is never valid in UTF-8 and becomes U+FFFD.
    QTest::newRow("invalid utf-8 replaced") << QByteArray("/a\xff.png") << QStringList {QStringLiteral("/a\uFFFD.png")};
}

void TestSingleInstance::decodesPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, paths);
    QCOMPARE(single_instance::decode_payload(payload), paths);
}

void TestSingleInstance::laterStartHandsPathsOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("two paths in order") << QStringList {"/tmp/a.png", "/tmp/b.mp4"}
                                        << QStringList {"/tmp/a.png", "/tmp/b.mp4"};
    QTest::newRow("empty argument dropped")
        << QStringList {"/tmp/a.png", "", "/tmp/c.mp3"} << QStringList {"/tmp/a.png", "/tmp/c.mp3"};
    // The window skips the second, already listed copy of the path.
    QTest::newRow("already listed path skipped")
        << QStringList {"/tmp/a.png", "/tmp/a.png"} << QStringList {"/tmp/a.png"};
}

void TestSingleInstance::laterStartHandsPathsOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, listed);

    QCOMPARE(runLaterCopy(arguments), 0);
    // Paths arrive through the event loop, so the list is polled for up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths(), listed, 10000);
}

void TestSingleInstance::emptyStartAddsNothing()
{
    QCOMPARE(runLaterCopy({}), 0);
    // With no condition to wait for, a fixed 1.5 s wait gives any stray payload time to land.
    QTest::qWait(1500);
    QVERIFY(_window->listed_paths().isEmpty());
}

void TestSingleInstance::largePayloadArrivesWhole()
{
    QStringList arguments;
    for (int i = 0; i < 3000; ++i) {
        // Each path is about 60 bytes, so with the "||" separators the 3000 paths join to roughly
        // 180 kB, which the next check confirms exceeds 150 kB.
        arguments << QStringLiteral("/media/holiday/2026/a rather long folder name/clip_%1.mp4").arg(i);
    }
    QVERIFY(arguments.join(QStringLiteral("||")).toUtf8().size() > 150000);

    QCOMPARE(runLaterCopy(arguments), 0);
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths().size(), arguments.size(), 15000);
    // Every path arrives, in the order given.
    QCOMPARE(_window->listed_paths(), arguments);
}

void TestSingleInstance::invalidUtf8NeverStopsTheRunningCopy()
{
    // An empty hand-over returns true once the window's server answers, confirming it listens
    // before raw bytes are sent.
    QVERIFY(single_instance::hand_over_to_running_copy({}));  // the window's server answers

    QLocalSocket socket;
    // Connects to the server by its full name: the isolated runtime folder joined with
    // SERVER_BASE_NAME.
    socket.connectToServer(
        QDir(testing::isolatedRuntimeFolder()).filePath(QString::fromLatin1(single_instance::SERVER_BASE_NAME)));
    QVERIFY(socket.waitForConnected(2000));
    // Two pieces, each holding bytes that are not valid UTF-8; decoding replaces them rather than
    // rejecting the payload.
    socket.write(QByteArray("/x\xc3.png||\xfe\xff"));
    QVERIFY(socket.waitForBytesWritten(2000));
    socket.disconnectFromServer();

    // Both damaged pieces become rows.
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths().size(), 2, 5000);
    // A normal hand-over afterwards shows the server kept running.
    QCOMPARE(runLaterCopy({QStringLiteral("/tmp/after.png")}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(_window->listed_paths().contains(QStringLiteral("/tmp/after.png")), 10000);
}

void TestSingleInstance::secondServerNeverTakesTheChannel()
{
    SingleInstanceServer intruder(nullptr);
    // listen fails while the window holds the channel.
    QVERIFY(!intruder.listen());

    QCOMPARE(runLaterCopy({QStringLiteral("/tmp/still-mine.png")}), 0);
    // The later copy's paths still reach the window.
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths(), QStringList {QStringLiteral("/tmp/still-mine.png")}, 10000);
}

void TestSingleInstance::closingWindowGivesUpTheChannel()
{
    // Closing only stops new jobs; the process may stay for running ones. A later start must
    // then become the first instance instead of handing its paths to the closing window.
    QVERIFY(_window->close());
    // After close, the hand-over reports no running copy.
    QVERIFY(!single_instance::hand_over_to_running_copy({QStringLiteral("/tmp/too-late.png")}));
    SingleInstanceServer next(nullptr);
    // A new server can take the channel, and nothing reaches the closed window.
    QVERIFY(next.listen());
    QTest::qWait(500);
    QVERIFY(_window->listed_paths().isEmpty());
}

// Started in the same instant, the copies agree on one running copy; the others hand their
// paths over to it and end.
void TestSingleInstance::copiesStartedTogetherLeaveOneRunning()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // Owner-only access on the private runtime folder, as a runtime folder is expected to have.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three copies share this fresh folder, apart from the channel of the test's own window.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int copy = 0; copy < 3; ++copy) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProgram(qEnvironmentVariable("VELMORA_TEST_BINARY_DIR") + QStringLiteral("/app/velmora"));
        process->setArguments({QStringLiteral("/tmp/together-%1.png").arg(copy)});
        copies.push_back(std::move(process));
    }
    // Every copy is started before any is waited on, so they race for the claim.
    for (const auto &process : copies) {
        process->start();
    }
    const auto running = [&copies] {
        return std::count_if(copies.cbegin(), copies.cend(),
                             [](const auto &process) { return process->state() != QProcess::NotRunning; });
    };
    // Waits until two copies have ended, then checks after a pause that the survivor stays up
    // alone.
    QTRY_COMPARE_WITH_TIMEOUT(running(), 1, 20000);
    QTest::qWait(500);
    QCOMPARE(running(), 1);
    for (const auto &process : copies) {
        if (process->state() == QProcess::NotRunning) {
            // Copies that handed over must have exited normally with 0.
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        } else {
            // The copy left running is killed so it does not outlive the test.
            process->kill();
            process->waitForFinished();
        }
    }
}

// A copy that found another one holding the claim, but could not reach it in time, runs on
// its own without listening: on Windows a second server of the name would split the later
// starts' paths between two windows.
void TestSingleInstance::listensOnlyAsTheFirstCopy()
{
    QVERIFY(_window->close());  // gives up this process's claim and channel
    // The claim is a lock file named after the server with ".lock" appended, in the isolated
    // runtime folder.
    const QByteArray lock_path = QFile::encodeName(
        QDir(testing::isolatedRuntimeFolder())
            .filePath(QString::fromLatin1(single_instance::SERVER_BASE_NAME) + QStringLiteral(".lock")));
    // Another copy's claim: a lock on its own open file, as a second process holds it.
    const int other_copy = ::open(lock_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(other_copy >= 0);
    // LOCK_NB makes the call return 0 at once when the lock is taken.
    QCOMPARE(::flock(other_copy, LOCK_EX | LOCK_NB), 0);
    SingleInstanceServer late(nullptr);
    // listen refuses while the claim is held; closing the descriptor releases it, and listen then
    // succeeds.
    QVERIFY(!late.listen());
    ::close(other_copy);
    QVERIFY(late.listen());
}

void TestSingleInstance::handOverRestoresAMinimisedWindow()
{
    _window->showMinimized();
    QVERIFY(_window->isMinimized());
    QCOMPARE(runLaterCopy({QStringLiteral("/tmp/while-minimised.png")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths(), QStringList {QStringLiteral("/tmp/while-minimised.png")}, 10000);
    // The hand-over also brought the window back from minimised.
    QVERIFY(!_window->isMinimized());
}

// The running copy's kept list and running mark, as a crash would leave them too: a later start
// that hands its paths over reads, removes and rewrites neither.
void TestSingleInstance::laterCopyNeverTouchesTheKeptList()
{
    QDir data(testing::isolatedProgramDataFolder());
    // Removes what earlier copies left, then recreates the empty folder.
    QVERIFY(data.removeRecursively());  // what copies started earlier left
    QVERIFY(data.mkpath(QStringLiteral(".")));
    // QMap keeps its keys sorted, "last-list.json" before "running", which matches the name-sorted
    // entryList checked below.
    const QMap<QString, QByteArray> kept = {
        {QStringLiteral("running"), QByteArray("first copy")},
        {QStringLiteral("last-list.json"), QByteArray(R"({"version":1,"rows":[{"path":"/tmp/kept.png"}]})")}};
    for (auto file = kept.cbegin(); file != kept.cend(); ++file) {
        QFile out(data.filePath(file.key()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.value());
    }

    QCOMPARE(runLaterCopy({QStringLiteral("/tmp/handed.png")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(_window->listed_paths(), QStringList {QStringLiteral("/tmp/handed.png")}, 10000);
    // Exactly these two files remain, hidden files included.
    QCOMPARE(data.entryList(QDir::Files | QDir::Hidden), QStringList(kept.keys()));
    for (auto file = kept.cbegin(); file != kept.cend(); ++file) {
        QFile in(data.filePath(file.key()));
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Each file's bytes are unchanged.
        QCOMPARE(in.readAll(), file.value());
    }
    // Clears the folder for the tests that follow.
    QVERIFY(data.removeRecursively());
}

VELMORA_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
