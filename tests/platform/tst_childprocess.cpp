// The process object children are started with: a background child runs at a lower
// priority, others keep the parent's.
#include "platform/childprocess.h"

#include <QStandardPaths>
#include <QtTest>

#include <sys/resource.h>

using namespace velmora;

class TestChildProcess final : public QObject
{
    Q_OBJECT

private slots:
    void backgroundChildRunsAtLowerPriority_data();
    void backgroundChildRunsAtLowerPriority();
};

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

QTEST_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
