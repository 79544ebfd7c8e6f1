#include "app/singleinstance.h"

#include "platform/localchannel.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace velmora {

namespace {

constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 3000;
constexpr int kReadTimeoutMs = 3000;
constexpr qint64 kMaxPayloadBytes = 1024 * 1024;

platform::LocalChannel channel()
{
    return platform::local_channel(QString::fromLatin1(single_instance::kServerBaseName));
}

}  // namespace

namespace single_instance {

bool hand_over_to_running_copy(const QStringList &arguments)
{
    const platform::LocalChannel local = channel();
    QLocalSocket socket;
    socket.connectToServer(local.server_name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        // Nobody answers: whatever is left under the name belongs to a crashed copy.
        QLocalServer::removeServer(local.server_name);
        return false;
    }
    if (!arguments.isEmpty()) {
        socket.write(arguments.join(QStringLiteral("||")).toUtf8());
        QElapsedTimer timer;
        timer.start();
        while (socket.bytesToWrite() > 0 && timer.elapsed() < kWriteTimeoutMs) {
            if (!socket.waitForBytesWritten(kWriteTimeoutMs - static_cast<int>(timer.elapsed()))) {
                break;
            }
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kConnectTimeoutMs);
    }
    return true;
}

QStringList decode_payload(const QByteArray &payload)
{
    QStringList paths = QString::fromUtf8(payload).split(QStringLiteral("||"));
    paths.removeAll(QString());
    return paths;
}

}  // namespace single_instance

namespace {

// Collects one connection's bytes until the sender closes it, the size bound is reached or
// the time runs out; then hands them over once and goes away.
class PayloadReader final : public QObject
{
public:
    PayloadReader(QLocalSocket *socket, std::function<void(const QByteArray &)> done)
        : QObject(socket)
        , m_socket(socket)
        , m_done(std::move(done))
    {
        connect(socket, &QLocalSocket::readyRead, this, &PayloadReader::read_available);
        connect(socket, &QLocalSocket::disconnected, this, &PayloadReader::finish);
        QTimer::singleShot(kReadTimeoutMs, this, &PayloadReader::finish);
        read_available();
        if (socket->state() == QLocalSocket::UnconnectedState) {
            finish();
        }
    }

private:
    void read_available()
    {
        m_payload += m_socket->read(kMaxPayloadBytes - m_payload.size());
        if (m_payload.size() >= kMaxPayloadBytes) {
            finish();
        }
    }

    void finish()
    {
        if (m_finished) {
            return;
        }
        m_finished = true;
        read_available_remaining();
        const QByteArray payload = m_payload;
        auto done = m_done;
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        done(payload);
    }

    void read_available_remaining()
    {
        if (m_payload.size() < kMaxPayloadBytes) {
            m_payload += m_socket->read(kMaxPayloadBytes - m_payload.size());
        }
    }

    QLocalSocket *m_socket;
    std::function<void(const QByteArray &)> m_done;
    QByteArray m_payload;
    bool m_finished = false;
};

}  // namespace

SingleInstanceServer::SingleInstanceServer(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceServer::accept_pending);
}

bool SingleInstanceServer::listen()
{
    const platform::LocalChannel local = channel();
    if (local.restrict_to_user) {
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    }
    return m_server->listen(local.server_name);
}

void SingleInstanceServer::accept_pending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        QPointer<SingleInstanceServer> self(this);
        new PayloadReader(socket, [self](const QByteArray &payload) {
            const QStringList paths = single_instance::decode_payload(payload);
            if (self && !paths.isEmpty()) {
                emit self->paths_received(paths);
            }
        });
    }
}

}  // namespace velmora
