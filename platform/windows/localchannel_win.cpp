#include "platform/localchannel.h"

#include "platform/windows/core/instancecore.h"
#include "platform/windowsdata.h"

namespace velmora::platform {

namespace {

QString current_user_sid()
{
    return QString::fromStdWString(wincore::current_user_sid());
}

// Held for the life of the process: the system frees it when the process ends, however it ends.
HANDLE g_instance_mutex = nullptr;

}  // namespace

LocalChannel local_channel(const QString &base_name)
{
    // Pipe names are machine-wide; the SID and session in the name give each user and session
    // a channel of its own, and UserAccessOption gives the pipe a DACL for this user only.
    return {single_instance_pipe_name(base_name, current_user_sid(), wincore::current_session()), true};
}

InstanceClaim claim_first_instance(const QString &base_name)
{
    if (g_instance_mutex != nullptr) {
        return InstanceClaim::First;
    }
    const QString name = single_instance_mutex_name(base_name, current_user_sid());
    if (name.isEmpty()) {
        return InstanceClaim::Unknown;
    }
    switch (wincore::claim_mutex(name.toStdWString(), &g_instance_mutex)) {
    case wincore::MutexClaim::First:
        return InstanceClaim::First;
    case wincore::MutexClaim::AlreadyRunning:
        return InstanceClaim::AlreadyRunning;
    case wincore::MutexClaim::Unknown:
        break;
    }
    return InstanceClaim::Unknown;
}

void release_first_instance_claim()
{
    wincore::release_mutex(g_instance_mutex);
    g_instance_mutex = nullptr;
}

bool channel_peer_is_current_user(qintptr socket_descriptor)
{
    return wincore::is_same_user_and_session(wincore::pipe_server_process(reinterpret_cast<HANDLE>(socket_descriptor)));
}

void let_channel_peer_come_forward(qintptr socket_descriptor)
{
    wincore::let_come_forward(wincore::pipe_server_process(reinterpret_cast<HANDLE>(socket_descriptor)));
}

}  // namespace velmora::platform
