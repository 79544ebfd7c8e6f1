// The keep-awake holder follows the active job count; logind's inhibitor against a fake
// logind on a private bus.
#include "platform/linux/logindwakelock.h"
#include "platform/wakelock.h"
#include "support/privatebus.h"
#include "support/recorders.h"
#include "support/testmain.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QtTest>

#include <poll.h>
#include <unistd.h>

using namespace velmora;

namespace {

// Inhibit hands out the write end of a pipe; the read end sees its end once every copy of the
// write end is closed, which is how logind notices that an inhibitor was let go.
class FakeLogind final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Closes only the read ends it kept; the write ends went out with the replies.
    ~FakeLogind() override
    {
        for (int fd : qAsConst(readEnds)) {
            ::close(fd);
        }
    }

    // Each Inhibit call adds its four arguments joined with '|', one string per request.
    QStringList requests;
    // One read end per pipe made, in call order; the cases watch the last one.
    QList<int> readEnds;

public slots:
    // Exported through ExportAllSlots. If the pipe fails, the request is still listed but no read
    // end is kept and the reply carries an invalid descriptor.
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        requests << QStringList {what, who, why, mode}.join(QLatin1Char('|'));
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0) {
            return {};
        }
        readEnds << ends[0];
        // Once the local write end is closed, the client's copy is the last one, so releasing it
        // alone ends the pipe.
        QDBusUnixFileDescriptor handed(ends[1]);  // keeps a copy of its own
        ::close(ends[1]);
        return handed;
    }
};

// Polls with a zero timeout, so it never waits and QTRY_VERIFY can call it again. A readable pipe
// whose read returns 0 bytes means every write end is closed; nothing ready yields false.
bool writeEndClosed(int read_end)
{
    pollfd watch {read_end, POLLIN, 0};
    if (::poll(&watch, 1, 0) <= 0) {
        return false;
    }
    char byte = 0;
    return ::read(read_end, &byte, 1) == 0;
}

}  // namespace

class TestWakeLock final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void followsActiveJobs_data();
    void followsActiveJobs();
    void logindInhibitorHeldUntilRelease();
    void releaseBeforeAnswerDropsTheInhibitor();
    void missingLogindIsIgnored();

private:
    // Shared by every case. _address stays empty without dbus-daemon, which the logind cases check
    // before skipping, and _logind keeps its requests and read ends between cases.
    testing::PrivateBus _bus;
    QString _address;
    FakeLogind _logind;
};

void TestWakeLock::initTestCase()
{
    if (!testing::PrivateBus::available()) {
        return;  // the logind cases skip themselves
    }
    QVERIFY(_bus.start());
    _address = _bus.address();
}

// Drops the two named connections the logind cases opened, then stops the bus they live on.
void TestWakeLock::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    _bus.stop();
}

void TestWakeLock::followsActiveJobs_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("held");
    // Each count is fed in turn; '+' is an acquire and '-' a release. Here 3 acquires, 2 and 1
    // change nothing and 0 releases, giving "+-".
    QTest::newRow("batch of three") << QList<int> {3, 2, 1, 0} << "+-" << false;
    QTest::newRow("single run joins a running batch") << QList<int> {2, 3, 1, 0} << "+-" << false;
    // 1, 0, 2, 0 crosses zero twice, so the lock is taken and let go twice.
    QTest::newRow("runs again after the end") << QList<int> {1, 0, 2, 0} << "+-+-" << false;
    QTest::newRow("still running") << QList<int> {1, 2} << "+" << true;
    QTest::newRow("nothing ever ran") << QList<int> {0, 0} << "" << false;
}

void TestWakeLock::followsActiveJobs()
{
    QFETCH(QList<int>, counts);
    QFETCH(QString, calls);
    QFETCH(bool, held);
    testing::RecordingWakeLock recorder;
    {
        KeepAwake keep_awake(recorder);
        for (int count : qAsConst(counts)) {
            keep_awake.follow_active_jobs(count);
        }
        QCOMPARE(recorder.calls, calls);
        QCOMPARE(keep_awake.held(), held);
    }
    // A holder that goes away (the window closes) lets the machine sleep again.
    QCOMPARE(recorder.calls.count(QLatin1Char('+')), recorder.calls.count(QLatin1Char('-')));
}

void TestWakeLock::logindInhibitorHeldUntilRelease()
{
    if (_address.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }
    // Named "logind" so the later cases pick the same connection up by name. The object path and
    // service name make it the manager the client calls.
    QDBusConnection service = QDBusConnection::connectToBus(_address, QStringLiteral("logind"));
    QVERIFY(
        service.registerObject(QStringLiteral("/org/freedesktop/login1"), &_logind, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.login1")));
    _logind.requests.clear();

    platform::LogindWakeLock lock(QDBusConnection::connectToBus(_address, QStringLiteral("client")));
    lock.acquire();
    lock.acquire();  // one inhibitor, however often it is asked for
    // The inhibitor comes with an asynchronous answer, so holding it is polled for.
    QTRY_VERIFY(lock.holds_inhibitor());
    QCOMPARE(_logind.requests, QStringList {QStringLiteral("sleep|Velmora|Converting files|block")});
    QVERIFY(!writeEndClosed(_logind.readEnds.constLast()));
    lock.release();
    QVERIFY(!lock.holds_inhibitor());
    // holds_inhibitor turns false at once, while the pipe's end is polled for.
    QTRY_VERIFY(writeEndClosed(_logind.readEnds.constLast()));
}

void TestWakeLock::releaseBeforeAnswerDropsTheInhibitor()
{
    if (_address.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }
    // Takes the "logind" connection by name, so this case needs the previous case to have run
    // first, as the declared slot order makes it.
    QDBusConnection service(QStringLiteral("logind"));
    QVERIFY(service.isConnected());
    const int before = _logind.readEnds.size();
    platform::LogindWakeLock lock(QDBusConnection(QStringLiteral("client")));
    lock.acquire();
    lock.release();  // the answer is still on its way
    // The fake still answers with a descriptor, and the lock must close the one that arrives after
    // release.
    QTRY_COMPARE(_logind.readEnds.size(), before + 1);
    QTRY_VERIFY(writeEndClosed(_logind.readEnds.constLast()));
    QVERIFY(!lock.holds_inhibitor());
}

void TestWakeLock::missingLogindIsIgnored()
{
    if (_address.isEmpty()) {
        QSKIP("dbus-daemon is not installed");
    }
    // With the service name gone, the call cannot reach the fake, so the lock never holds
    // anything, and release follows an acquire that never succeeded.
    QDBusConnection(QStringLiteral("logind")).unregisterService(QStringLiteral("org.freedesktop.login1"));
    platform::LogindWakeLock lock(QDBusConnection(QStringLiteral("client")));
    lock.acquire();
    QTest::qWait(200);
    QVERIFY(!lock.holds_inhibitor());
    lock.release();
}

VELMORA_TEST_GUILESS_MAIN(TestWakeLock)
#include "tst_wakelock.moc"
