#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QLocalServer;

namespace velmora {

// The channel by which a later start hands its command-line paths to the running copy.
// Payload: the arguments joined by "||", UTF-8, no length and no terminator; the sender
// closes the connection when it is done.
namespace single_instance {

inline constexpr const char *SERVER_BASE_NAME = "Velmora_SingleInstance_Server";

// Client side of a later start: true when a running copy answered (the arguments, if any,
// were handed over and this process should exit 0); false when none runs, after clearing a
// stale server entry so this copy can listen.
bool hand_over_to_running_copy(const QStringList &arguments);

// Turns a received payload into paths: invalid UTF-8 becomes replacement characters, empty
// pieces are dropped.
QStringList decode_payload(const QByteArray &payload);

}  // namespace single_instance

// Server side, owned by the window. Each connection is read until the sender closes it (at
// most 1 MiB and a few seconds), without blocking the user-interface thread, then its paths
// are announced, after the window that owns the server has been restored if it was
// minimised; a connection that brings no data has no effect.
class SingleInstanceServer final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceServer(QObject *parent);

    // Starts listening, only as the first copy: false when another copy holds the claim
    // (platform/localchannel.h) or the channel could not be opened (the window works alike).
    bool listen();

    // Stops listening and frees the name at once, so that a later start no longer hands its
    // paths to this copy but becomes the first instance itself. For a window that is closing:
    // it may stay alive a long time for running jobs, and paths sent to it would be lost.
    void stop_listening();

signals:
    void paths_received(const QStringList &paths);

private:
    void accept_pending();
    void _restore_window();

    QLocalServer *_server;
};

}  // namespace velmora
