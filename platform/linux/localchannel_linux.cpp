#include "platform/localchannel.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::platform {

LocalChannel local_channel(const QString &base_name)
{
    // The runtime folder is XDG_RUNTIME_DIR, or a private 0700 fallback that Qt creates; a
    // socket there cannot be reached or squatted by other users. UserAccessOption stays off:
    // with it Qt binds a temporary socket and renames it over an existing one, which would
    // silently take the channel from a live first instance.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return {QDir(folder).filePath(base_name), false};
}

namespace {

int g_claim_fd = -1;  // the locked file, open for as long as this process holds the claim

}  // namespace

InstanceClaim claim_first_instance(const QString &base_name)
{
    if (g_claim_fd >= 0) {
        return InstanceClaim::First;
    }
    const LocalChannel local = local_channel(base_name);
    if (local.server_name.isEmpty()) {
        return InstanceClaim::Unknown;
    }
    // In the user's private runtime folder, so nobody else can make or replace the file.
    const QByteArray path = QFile::encodeName(local.server_name + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return InstanceClaim::Unknown;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        g_claim_fd = fd;
        return InstanceClaim::First;
    }
    const int error = errno;
    ::close(fd);
    // A file system without locks cannot tell: whether a copy runs is left to the channel.
    return error == EWOULDBLOCK ? InstanceClaim::AlreadyRunning : InstanceClaim::Unknown;
}

void release_first_instance_claim()
{
    if (g_claim_fd >= 0) {
        ::close(g_claim_fd);  // drops the lock
        g_claim_fd = -1;
    }
}

bool channel_peer_is_current_user(qintptr socket_descriptor)
{
    ucred peer {};
    socklen_t size = sizeof(peer);
    if (getsockopt(static_cast<int>(socket_descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return false;
    }
    return peer.uid == geteuid();
}

void let_channel_peer_come_forward(qintptr)
{
    // X11 and Wayland decide focus themselves.
}

}  // namespace velmora::platform
