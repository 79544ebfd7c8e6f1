// The process object children are started with: where their streams go, how they end, what
// happens when they cannot start, and at which priority they run.
#include "platform/childprocess.h"
#include "platform/threadpriority.h"
#include "support/testmain.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace velmora;
using Stream = platform::ChildProcess::Stream;

// Registers Stream with the meta-type system so it can be a column type in the data-driven tests.
Q_DECLARE_METATYPE(velmora::platform::ChildProcess::Stream)

class TestChildProcess final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streams_data();
    void streams();
    void argumentsAndEnvironmentReachTheChild();
    void outputLargerThanAPipeIsRead();
    void outputArrivesWhileTheChildRuns();
    void grandchildHoldingThePipeDoesNotHoldTheEnd();
    void threadsStartChildrenTogether();
    void exitCodeAndCrash_data();
    void exitCodeAndCrash();
    void programThatCannotStart_data();
    void programThatCannotStart();
    void timedOutChildIsKilled();
    void childStartsWithDefaultSignalHandling();
    void backgroundChildRunsAtLowerPriority_data();
    void backgroundChildRunsAtLowerPriority();
    void childrenOfALoweredThreadInheritItsPriority();

private:
    // Path of sh, found once in initTestCase and used by most tests; the run stops there if none
    // is found.
    QString _shell;
};

namespace {

// nice is started with no arguments, so it prints the niceness it runs at, and that number is
// returned. -100 marks a failed start or a child that did not end within 10 seconds; it is outside
// the range a niceness can take.
int niceness_of_child(bool background)
{
    platform::ChildProcess process;
    process.set_background(background);
    if (!process.start(QStandardPaths::findExecutable(QStringLiteral("nice")), {})
        || !process.wait_for_finished(10000)) {
        return -100;
    }
    return process.take_standard_output().trimmed().toInt();
}

}  // namespace

void TestChildProcess::initTestCase()
{
    _shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QVERIFY(!_shell.isEmpty());
}

// The script writes out1 to output, err to error, runs cat on the null input, then writes out2.
// The rows show what each stream setting and merging leave in the two buffers.
void TestChildProcess::streams_data()
{
    QTest::addColumn<Stream>("output");
    QTest::addColumn<Stream>("error");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QByteArray>("captured_output");
    QTest::addColumn<QByteArray>("captured_error");
    QTest::newRow("both captured") << Stream::Capture << Stream::Capture << false << QByteArray("out1out2")
                                   << QByteArray("err");
    // When merged, the error text lands in the output buffer at the point it was written, giving
    // out1errout2, and the error buffer stays empty.
    QTest::newRow("merged, in order") << Stream::Capture << Stream::Capture << true << QByteArray("out1errout2")
                                      << QByteArray();
    QTest::newRow("error discarded") << Stream::Capture << Stream::Discard << false << QByteArray("out1out2")
                                     << QByteArray();
    QTest::newRow("output discarded") << Stream::Discard << Stream::Capture << false << QByteArray()
                                      << QByteArray("err");
    // Inherited output goes to the test's own output rather than to a buffer, so nothing is
    // captured.
    QTest::newRow("output inherited") << Stream::Inherit << Stream::Discard << false << QByteArray() << QByteArray();
}

void TestChildProcess::streams()
{
    QFETCH(Stream, output);
    QFETCH(Stream, error);
    QFETCH(bool, merged);
    QFETCH(QByteArray, captured_output);
    QFETCH(QByteArray, captured_error);
    platform::ChildProcess process;
    process.set_standard_output(output);
    process.set_standard_error(error);
    process.set_merged_output(merged);
    // Standard input is the null device: cat ends at once instead of waiting on a terminal.
    QVERIFY(
        process.start(_shell, {QStringLiteral("-c"), QStringLiteral("printf out1; printf err >&2; cat; printf out2")}));
    QVERIFY(process.wait_for_finished(10000));
    QVERIFY(!process.running());
    QCOMPARE(process.take_standard_output(), captured_output);
    QCOMPARE(process.take_standard_error(), captured_error);
    QCOMPARE(process.exit_code(), 0);
    QVERIFY(!process.crashed());
}

// The child gets the parent's environment as it is at start, so the variable set here reaches it;
// it is removed afterwards.
void TestChildProcess::argumentsAndEnvironmentReachTheChild()
{
    qputenv("VELMORA_CHILD_TEST", "from the parent");
    platform::ChildProcess process;
    // Each argument arrives whole: no shell splits or expands it.
    QVERIFY(process.start(_shell,
                          {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\" \"$VELMORA_CHILD_TEST\""),
                           QStringLiteral("sh"), QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("*"),
                           QString::fromUtf8("é")}));
    QVERIFY(process.wait_for_finished(10000));
    QCOMPARE(QString::fromUtf8(process.take_standard_output()), QString::fromUtf8("a b|$HOME|*|é|from the parent|"));
    qunsetenv("VELMORA_CHILD_TEST");
}

// A child writing more than a pipe holds only ends if its output is read while it runs.
void TestChildProcess::outputLargerThanAPipeIsRead()
{
    platform::ChildProcess process;
    // The error line is written only after all output, so receiving it shows the whole output was
    // taken while the child ran. The longer wait allows for the copy.
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("head -c 3000000 /dev/zero; echo done >&2")}));
    QVERIFY(process.wait_for_finished(30000));
    QCOMPARE(process.take_standard_output().size(), 3000000);
    QCOMPARE(process.take_standard_error(), QByteArray("done\n"));
}

void TestChildProcess::outputArrivesWhileTheChildRuns()
{
    platform::ChildProcess process;
    process.set_standard_output(Stream::Discard);
    // Output is discarded, so only the error stream fills. exec makes sleep replace the shell, so
    // the kill below reaches the sleeping program itself.
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("echo ready >&2; exec sleep 30")}));
    QByteArray error;
    // A wait may return with only part of the line; pieces are added until a newline arrives, for
    // at most 100 rounds.
    for (int round = 0; round < 100 && !error.contains('\n'); ++round) {
        QVERIFY(process.wait_for_output(10000));
        error += process.take_standard_error();
    }
    QCOMPARE(error, QByteArray("ready\n"));
    // The child is still sleeping, so the text arrived while it ran, not at its end.
    QVERIFY(process.running());
    process.kill();
    QVERIFY(process.wait_for_finished(10000));
}

// A child that leaves a program of its own running on its output has still ended.
void TestChildProcess::grandchildHoldingThePipeDoesNotHoldTheEnd()
{
    platform::ChildProcess process;
    // The background sleep keeps the output pipe open for 5 seconds after the shell exits. The
    // 3-second limit is met only if the end is judged by the child's exit, not by the pipe
    // closing.
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("sleep 5 & echo done; exit 2")}));
    QVERIFY(process.wait_for_finished(3000));
    QCOMPARE(process.take_standard_output(), QByteArray("done\n"));
    QCOMPARE(process.exit_code(), 2);
}

// The window's workers and picture workers start children at the same moment.
void TestChildProcess::threadsStartChildrenTogether()
{
    // 6 threads each start 15 children, one after another. Every child prints its own word and
    // exits with 7.
    constexpr int THREADS = 6;
    constexpr int RUNS = 15;
    std::vector<QStringList> seen(THREADS);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread) {
        threads.emplace_back([this, thread, &seen] {
            for (int run = 0; run < RUNS; ++run) {
                platform::ChildProcess process;
                const QString word = QStringLiteral("%1-%2").arg(thread).arg(run);
                // The word is the script's $0, so each child prints its own thread and run. A
                // failed start, a wrong exit code or mixed-up output leaves a gap or a wrong
                // entry, and the comparison fails.
                if (process.start(_shell, {QStringLiteral("-c"), QStringLiteral("printf %s \"$0\"; exit 7"), word})
                    && process.wait_for_finished(30000) && process.exit_code() == 7) {
                    // Each thread writes only to its own slot, so the vector needs no lock.
                    seen[static_cast<size_t>(thread)] << QString::fromUtf8(process.take_standard_output());
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    for (int thread = 0; thread < THREADS; ++thread) {
        QStringList expected;
        for (int run = 0; run < RUNS; ++run) {
            expected << QStringLiteral("%1-%2").arg(thread).arg(run);
        }
        // Within one thread, the words must come back in run order, for example 2-0 through 2-14.
        QCOMPARE(seen[static_cast<size_t>(thread)], expected);
    }
}

void TestChildProcess::exitCodeAndCrash_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<bool>("crashed");
    QTest::newRow("success") << QStringLiteral("exit 0") << 0 << false;
    QTest::newRow("failure") << QStringLiteral("exit 3") << 3 << false;
    // A child killed by a signal reports crashed, with exit code -1 instead of a code.
    QTest::newRow("killed by a signal") << QStringLiteral("kill -9 $$") << -1 << true;
}

void TestChildProcess::exitCodeAndCrash()
{
    QFETCH(QString, script);
    QFETCH(int, exit_code);
    QFETCH(bool, crashed);
    platform::ChildProcess process;
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), script}));
    QVERIFY(process.wait_for_finished(10000));
    QCOMPARE(process.exit_code(), exit_code);
    QCOMPARE(process.crashed(), crashed);
}

// Three ways a start fails: no file, a script without execute rights, and an executable file whose
// contents cannot be run.
void TestChildProcess::programThatCannotStart_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::newRow("missing") << QStringLiteral("missing") << QByteArray() << false;
    QTest::newRow("not executable") << QStringLiteral("plain") << QByteArray("#!/bin/sh\nexit 0\n") << false;
    QTest::newRow("not a program") << QStringLiteral("garbage")
                                   << QByteArray("\x7f"
                                                 "ELF garbage")
                                   << true;
}

void TestChildProcess::programThatCannotStart()
{
    QFETCH(QString, file_name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(file_name);
    // Empty content leaves no file at the path, which is the missing case.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable) {
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
    }
    platform::ChildProcess process;
    // start returns false rather than reporting a child that fails later, and its error text names
    // the path.
    QVERIFY(!process.start(path, {}));
    QVERIFY(process.error_string().contains(path));
    QVERIFY(!process.running());
    // With no child, wait_for_finished returns false at once, even with a zero timeout.
    QVERIFY(!process.wait_for_finished(0));
    // The object stays usable.
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("exit 4")}));
    QVERIFY(process.wait_for_finished(10000));
    QCOMPARE(process.exit_code(), 4);
}

void TestChildProcess::timedOutChildIsKilled()
{
    platform::ChildProcess process;
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}));
    // The 50 ms wait gives up while the child sleeps. Giving up leaves the child running, so it
    // must be killed and waited for.
    QVERIFY(!process.wait_for_finished(50));
    QVERIFY(process.running());
    process.kill();
    QVERIFY(process.wait_for_finished(10000));
    // A killed child counts as crashed with exit code -1, the same as in exitCodeAndCrash.
    QVERIFY(process.crashed());
    QCOMPARE(process.exit_code(), -1);
}

// A child never inherits the parent's ignored SIGPIPE, nor a blocked signal mask: a child
// writing into a closed pipe ends, and a child can be interrupted.
void TestChildProcess::childStartsWithDefaultSignalHandling()
{
    // SIGPIPE is ignored in the parent only around this start; the previous handler is put back
    // once the child has ended.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    platform::ChildProcess process;
    // Bits of the ignored (SigIgn) and blocked (SigBlk) masks, for SIGPIPE (13) and all.
    QVERIFY(process.start(_shell, {QStringLiteral("-c"), QStringLiteral("grep -E '^Sig(Ign|Blk)' /proc/self/status")}));
    QVERIFY(process.wait_for_finished(10000));
    ::signal(SIGPIPE, previous);
    const QList<QByteArray> lines = process.take_standard_output().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    for (const QByteArray &line : lines) {
        // Each line is a name, a tab and a hexadecimal mask; signal n is bit n - 1, so SIGPIPE 13
        // is bit 12.
        const quint64 mask = line.split('\t').last().toULongLong(nullptr, 16);
        QVERIFY2((mask & (quint64(1) << (SIGPIPE - 1))) == 0, line.constData());
        // SigIgn may hold other signals, and only the SIGPIPE bit must be clear there; SigBlk must
        // be entirely empty.
        if (line.startsWith("SigBlk")) {
            QCOMPARE(mask, quint64(0));
        }
    }
}

void TestChildProcess::backgroundChildRunsAtLowerPriority_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("niceness");
    // The parent's niceness, read when the rows are built. For example, base 0 expects 10 for
    // background and 0 for normal; base 15 expects 15 for both.
    const int base = ::getpriority(PRIO_PROCESS, 0);
    // A background child never runs above its parent.
    QTest::newRow("background") << true << std::max(base, 10);
    QTest::newRow("normal") << false << base;
}

void TestChildProcess::backgroundChildRunsAtLowerPriority()
{
    QFETCH(bool, background);
    QFETCH(int, niceness);
    // coreutils' nice with no command prints the niceness it runs at.
    if (QStandardPaths::findExecutable(QStringLiteral("nice")).isEmpty()) {
        QSKIP("no nice program");
    }
    QCOMPARE(niceness_of_child(background), niceness);
}

// The window's workers lower themselves so that their conversions give way to the window; the
// thread that did not keeps its priority.
void TestChildProcess::childrenOfALoweredThreadInheritItsPriority()
{
    if (QStandardPaths::findExecutable(QStringLiteral("nice")).isEmpty()) {
        QSKIP("no nice program");
    }
    // The worker's expected niceness, min(base + 5, 10), lies above base only when base is below
    // 10. For example, base 0 gives 5 and base 7 gives 10.
    const int base = ::getpriority(PRIO_PROCESS, 0);
    if (base >= 10) {
        QSKIP("the test already runs at the background level");
    }
    int worker_child = -100;
    // The lowering happens on a separate thread, so the test thread keeps its priority. The child
    // that thread starts afterwards must inherit the worker's niceness.
    std::thread worker([&worker_child] {
        platform::lower_current_thread_priority();
        worker_child = niceness_of_child(false);
    });
    worker.join();
    QCOMPARE(worker_child, std::min(base + 5, 10));
    // After the join, children of the test thread still run at base.
    QCOMPARE(niceness_of_child(false), base);
}

VELMORA_TEST_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
