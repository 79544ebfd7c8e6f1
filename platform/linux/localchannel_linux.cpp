#include "platform/localchannel.h"

#include <QDir>
#include <QStandardPaths>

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

InstanceClaim claim_first_instance(const QString &)
{
    return InstanceClaim::Unknown;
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
