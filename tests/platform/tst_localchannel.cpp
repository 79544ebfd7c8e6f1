#include "platform/localchannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::platform;

class TestLocalChannel final : public QObject
{
    Q_OBJECT

private slots:
    void peerOfOwnServerIsCurrentUser();
    void unconnectedSocketIsNoPeer();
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

QTEST_GUILESS_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
