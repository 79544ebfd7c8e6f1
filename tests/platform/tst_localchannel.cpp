#include "platform/localchannel.h"
#include "support/testmain.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::platform;

class TestLocalChannel final : public QObject
{
    Q_OBJECT

private slots:
    void peerOfOwnServerIsCurrentUser();
    void unconnectedSocketIsNoPeer();
    void claimIsHeldUntilReleasedOrItsHolderEnds();
};

// A later start hands its paths over only after this check; it must pass for the user's own
// running copy, or no hand-over would ever happen.
void TestLocalChannel::peerOfOwnServerIsCurrentUser()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QLocalServer server;
    QVERIFY(server.listen(folder.filePath(QStringLiteral("channel"))));
    QLocalSocket socket;
    socket.connectToServer(server.fullServerName());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(channel_peer_is_current_user(socket.socketDescriptor()));
}

void TestLocalChannel::unconnectedSocketIsNoPeer()
{
    QLocalSocket socket;
    QVERIFY(!channel_peer_is_current_user(socket.socketDescriptor()));
}

// Two copies started together: exactly one becomes the running copy, and the other waits for
// it instead of taking the channel's name.
void TestLocalChannel::claimIsHeldUntilReleasedOrItsHolderEnds()
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty()) {
        QSKIP("no flock program");
    }
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString base = QStringLiteral("claim-test");
    const QString lock = local_channel(base).server_name + QStringLiteral(".lock");
    const auto lock_is_free = [&] {
        return QProcess::execute(flock, {QStringLiteral("-n"), lock, QStringLiteral("true")}) == 0;
    };

    // Another process holds it (flock keeps it; -o: cat does not inherit it).
    QProcess holder;
    holder.start(flock, {QStringLiteral("-o"), lock, QStringLiteral("cat")});
    QVERIFY(holder.waitForStarted());
    QTRY_VERIFY(!lock_is_free());
    QCOMPARE(claim_first_instance(base), InstanceClaim::AlreadyRunning);

    // The kernel drops a lock when its holder ends, however it ends.
    holder.kill();
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished());
    QCOMPARE(claim_first_instance(base), InstanceClaim::First);
    QVERIFY(!lock_is_free());
    QCOMPARE(claim_first_instance(base), InstanceClaim::First);

    release_first_instance_claim();
    QVERIFY(lock_is_free());
    qunsetenv("XDG_RUNTIME_DIR");
}

VELMORA_TEST_GUILESS_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
