// The process object children are started with: a background child runs at a lower
// priority, others keep the parent's.
#include "platform/childprocess.h"

#include <QStandardPaths>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <thread>

using namespace velmora;

class TestChildProcess final : public QObject
{
    Q_OBJECT

private slots:
    void backgroundChildRunsAtLowerPriority_data();
    void backgroundChildRunsAtLowerPriority();
    void childrenOfALoweredThreadInheritItsPriority();
};

namespace {

int niceness_of_child(bool background)
{
    platform::ChildProcess process;
    process.set_background(background);
    process.start(QStandardPaths::findExecutable(QStringLiteral("nice")), {});
    if (!process.waitForFinished(10000)) {
        return -100;
    }
    return process.readAllStandardOutput().trimmed().toInt();
}

}  // namespace

void TestChildProcess::backgroundChildRunsAtLowerPriority_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("niceness");
    QTest::newRow("background") << true << 10;
    QTest::newRow("normal") << false << ::getpriority(PRIO_PROCESS, 0);
}

void TestChildProcess::backgroundChildRunsAtLowerPriority()
{
    QFETCH(bool, background);
    QFETCH(int, niceness);
    // coreutils' nice with no command prints the niceness it runs at.
    const QString nice = QStandardPaths::findExecutable(QStringLiteral("nice"));
    if (nice.isEmpty()) {
        QSKIP("no nice program");
    }
    platform::ChildProcess process;
    process.set_background(background);
    process.start(nice, {});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.readAllStandardOutput().trimmed().toInt(), niceness);
}

// The window's workers lower themselves so that their conversions give way to the window; the
// thread that did not keeps its priority.
void TestChildProcess::childrenOfALoweredThreadInheritItsPriority()
{
    if (QStandardPaths::findExecutable(QStringLiteral("nice")).isEmpty()) {
        QSKIP("no nice program");
    }
    const int base = ::getpriority(PRIO_PROCESS, 0);
    if (base >= 10) {
        QSKIP("the test already runs at the background level");
    }
    int worker_child = -100;
    std::thread worker([&worker_child] {
        platform::lower_current_thread_priority();
        worker_child = niceness_of_child(false);
    });
    worker.join();
    QCOMPARE(worker_child, std::min(base + 5, 10));
    QCOMPARE(niceness_of_child(false), base);
}

QTEST_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
