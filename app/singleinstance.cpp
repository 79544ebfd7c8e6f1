#include "app/singleinstance.h"

#include "platform/localchannel.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace velmora {

namespace {

constexpr int CONNECT_TIMEOUT_MS = 500;
constexpr int FIRST_COPY_START_TIMEOUT_MS = 5000;
constexpr int CONNECT_RETRY_MS = 50;
constexpr int WRITE_TIMEOUT_MS = 3000;
constexpr int READ_TIMEOUT_MS = 3000;
constexpr qint64 MAX_PAYLOAD_BYTES = 1024 * 1024;

platform::LocalChannel channel()
{
    return platform::local_channel(QString::fromLatin1(single_instance::SERVER_BASE_NAME));
}

}  // namespace

namespace single_instance {

bool hand_over_to_running_copy(const QStringList &arguments)
{
    const platform::LocalChannel local = channel();
    if (local.server_name.isEmpty()) {
        return false;
    }
    const platform::InstanceClaim claim =
        platform::claim_first_instance(QString::fromLatin1(single_instance::SERVER_BASE_NAME));
    QLocalSocket socket;
    // A copy that holds the claim may still be starting up and not listening yet.
    const bool wait_for_first_copy = claim == platform::InstanceClaim::AlreadyRunning;
    QElapsedTimer connecting;
    connecting.start();
    for (;;) {
        socket.connectToServer(local.server_name);
        if (socket.waitForConnected(CONNECT_TIMEOUT_MS) || !wait_for_first_copy
            || connecting.elapsed() >= FIRST_COPY_START_TIMEOUT_MS) {
            break;
        }
        socket.abort();
        QThread::msleep(CONNECT_RETRY_MS);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        // Nobody answers and no other copy holds the claim: whatever is left under the name
        // belongs to a crashed copy. A copy that holds it may only be slow to start listening,
        // so its name is never taken.
        if (claim != platform::InstanceClaim::AlreadyRunning) {
            QLocalServer::removeServer(local.server_name);
        }
        return false;
    }
    if (!platform::channel_peer_is_current_user(socket.socketDescriptor())) {
        // Someone else holds the name: this copy runs on its own rather than hand paths over.
        socket.abort();
        return false;
    }
    platform::let_channel_peer_come_forward(socket.socketDescriptor());
    if (!arguments.isEmpty()) {
        socket.write(arguments.join(QStringLiteral("||")).toUtf8());
        QElapsedTimer timer;
        timer.start();
        while (socket.bytesToWrite() > 0 && timer.elapsed() < WRITE_TIMEOUT_MS) {
            if (!socket.waitForBytesWritten(WRITE_TIMEOUT_MS - static_cast<int>(timer.elapsed()))) {
                break;
            }
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(CONNECT_TIMEOUT_MS);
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
        , _socket(socket)
        , _done(std::move(done))
    {
        connect(socket, &QLocalSocket::readyRead, this, &PayloadReader::read_available);
        connect(socket, &QLocalSocket::disconnected, this, &PayloadReader::finish);
        QTimer::singleShot(READ_TIMEOUT_MS, this, &PayloadReader::finish);
        read_available();
        if (socket->state() == QLocalSocket::UnconnectedState) {
            finish();
        }
    }

private:
    void read_available()
    {
        _payload += _socket->read(MAX_PAYLOAD_BYTES - _payload.size());
        if (_payload.size() >= MAX_PAYLOAD_BYTES) {
            finish();
        }
    }

    void finish()
    {
        if (_finished) {
            return;
        }
        _finished = true;
        read_available_remaining();
        const QByteArray payload = _payload;
        auto done = _done;
        _socket->disconnect(this);
        _socket->abort();
        _socket->deleteLater();
        done(payload);
    }

    void read_available_remaining()
    {
        if (_payload.size() < MAX_PAYLOAD_BYTES) {
            _payload += _socket->read(MAX_PAYLOAD_BYTES - _payload.size());
        }
    }

    QLocalSocket *_socket;
    std::function<void(const QByteArray &)> _done;
    QByteArray _payload;
    bool _finished = false;
};

}  // namespace

SingleInstanceServer::SingleInstanceServer(QObject *parent)
    : QObject(parent)
    , _server(new QLocalServer(this))
{
    connect(_server, &QLocalServer::newConnection, this, &SingleInstanceServer::accept_pending);
}

bool SingleInstanceServer::listen()
{
    const platform::LocalChannel local = channel();
    if (local.server_name.isEmpty()) {
        return false;
    }
    // Only the copy that holds the claim listens. On Windows a second server of the same pipe
    // name simply succeeds, and the later starts' paths would be split between two windows;
    // a copy that found another one running but could not reach it runs on its own.
    if (platform::claim_first_instance(QString::fromLatin1(single_instance::SERVER_BASE_NAME))
        == platform::InstanceClaim::AlreadyRunning) {
        return false;
    }
    if (local.restrict_to_user) {
        _server->setSocketOptions(QLocalServer::UserAccessOption);
    }
    return _server->listen(local.server_name);
}

void SingleInstanceServer::stop_listening()
{
    // Connections already accepted are still read and announced; queued ones are dropped.
    _server->close();
    platform::release_first_instance_claim();
}

void SingleInstanceServer::accept_pending()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        QPointer<SingleInstanceServer> self(this);
        new PayloadReader(socket, [self](const QByteArray &payload) {
            const QStringList paths = single_instance::decode_payload(payload);
            if (self && !paths.isEmpty()) {
                self->_restore_window();
                emit self->paths_received(paths);
            }
        });
    }
}

void SingleInstanceServer::_restore_window()
{
    // Raising and activating a minimised window leaves it minimised: the paths would arrive
    // in a window the user cannot see.
    auto *owner = qobject_cast<QWidget *>(parent());
    QWidget *window = owner != nullptr ? owner->window() : nullptr;
    if (window != nullptr && window->isMinimized()) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
}

}  // namespace velmora
