#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora::platform {

// Where the single-instance channel lives, so that only the current user can reach it.
struct LocalChannel
{
    QString server_name;  // a full socket path, or a pipe name; empty when none can be
                          // made private to this user (the program then runs alone)
    bool restrict_to_user;  // ask the server for QLocalServer::UserAccessOption
};

LocalChannel local_channel(const QString &base_name);

enum class InstanceClaim {
    First,  // this process is the running copy; it keeps the claim until it ends
    AlreadyRunning,  // another copy of this user and session holds it
    Unknown,  // the system has no such object here: the channel alone decides
};

// Decides which of several copies started together is the running one: on Windows a named
// mutex, which exactly one process creates; on Linux an exclusive flock on a file beside the
// channel, which the kernel drops when its holder ends, however it ends. Call once, before the
// channel is used.
InstanceClaim claim_first_instance(const QString &base_name);

// Gives the claim up: a copy that is closing stops answering, and a start meanwhile becomes
// the new running copy instead of waiting for this one to end.
void release_first_instance_claim();

// Whether the process at the other end of a connected channel (QLocalSocket::socketDescriptor)
// runs as the current user, so a later start never hands its paths to another user's program
// that took the name first. False when it cannot be told.
bool channel_peer_is_current_user(qintptr socket_descriptor);

// A later start lets the running copy at the other end of the channel bring its window to the
// front; Windows grants the foreground only to the process the user just started.
void let_channel_peer_come_forward(qintptr socket_descriptor);

}  // namespace velmora::platform
