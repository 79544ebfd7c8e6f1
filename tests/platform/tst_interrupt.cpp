// Requests to stop the program (SIGINT, SIGTERM, SIGHUP) reach an event-driven program on its
// event loop, never in the signal context, and only while the object they are bound to lives.
#include "platform/interrupt.h"
#include "support/testmain.h"

#include <QObject>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace velmora;

class TestInterrupt final : public QObject
{
    Q_OBJECT

private slots:
    void requestRunsHandlerFromEventLoop_data();
    void requestRunsHandlerFromEventLoop();
};

void TestInterrupt::requestRunsHandlerFromEventLoop_data()
{
    QTest::addColumn<int>("signal_number");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestInterrupt::requestRunsHandlerFromEventLoop()
{
    QFETCH(int, signal_number);
    auto context = std::make_unique<QObject>();
    int calls = 0;
    platform::on_interrupt_queued(context.get(), [&calls] { ++calls; });

    // raise() returns after the signal handler ran: the handler only woke the loop.
    QCOMPARE(::raise(signal_number), 0);
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QTest::qWait(50);
    QCOMPARE(calls, 1);

    // With the object gone, a request is still caught (the process lives on) and runs nothing.
    context.reset();
    QCOMPARE(::raise(signal_number), 0);
    QTest::qWait(50);
    QCOMPARE(calls, 1);
}

VELMORA_TEST_GUILESS_MAIN(TestInterrupt)
#include "tst_interrupt.moc"
