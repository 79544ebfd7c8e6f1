#include "platform/localchannel.h"

#include "platform/windowsdata.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

namespace velmora::platform {

namespace {

// The user of a process's token (TOKEN_USER with its SID), or empty when it cannot be read.
std::vector<BYTE> token_user(HANDLE process)
{
    HANDLE token = nullptr;
    if (OpenProcessToken(process, TOKEN_QUERY, &token) == FALSE) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool ok = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != FALSE;
    CloseHandle(token);
    return ok ? buffer : std::vector<BYTE> {};
}

PSID sid_of(std::vector<BYTE> &user)
{
    return reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
}

QString current_user_sid()
{
    std::vector<BYTE> user = token_user(GetCurrentProcess());
    if (user.empty()) {
        return {};
    }
    wchar_t *text = nullptr;
    if (ConvertSidToStringSidW(sid_of(user), &text) == FALSE) {
        return {};
    }
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

DWORD current_session()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return session;
}

// The process that created the pipe at the other end of a client handle, or 0.
ULONG server_process_id(qintptr socket_descriptor)
{
    ULONG process_id = 0;
    const HANDLE pipe = reinterpret_cast<HANDLE>(socket_descriptor);
    if (pipe == nullptr || pipe == INVALID_HANDLE_VALUE || GetNamedPipeServerProcessId(pipe, &process_id) == FALSE) {
        return 0;
    }
    return process_id;
}

// Held for the life of the process: the system frees it when the process ends, however it ends.
HANDLE g_instance_mutex = nullptr;

}  // namespace

LocalChannel local_channel(const QString &base_name)
{
    // Pipe names are machine-wide; the SID and session in the name give each user and session
    // a channel of its own, and UserAccessOption gives the pipe a DACL for this user only.
    return {single_instance_pipe_name(base_name, current_user_sid(), current_session()), true};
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
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
    const DWORD error = GetLastError();  // read before any other call can change it
    if (mutex == nullptr) {
        // ERROR_ACCESS_DENIED: it exists but was made by a process with other rights (an
        // elevated copy); either way this process is not the first.
        return error == ERROR_ACCESS_DENIED ? InstanceClaim::AlreadyRunning : InstanceClaim::Unknown;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return InstanceClaim::AlreadyRunning;
    }
    g_instance_mutex = mutex;
    return InstanceClaim::First;
}

void release_first_instance_claim()
{
    if (g_instance_mutex != nullptr) {
        CloseHandle(g_instance_mutex);
        g_instance_mutex = nullptr;
    }
}

bool channel_peer_is_current_user(qintptr socket_descriptor)
{
    const ULONG process_id = server_process_id(socket_descriptor);
    if (process_id == 0) {
        return false;
    }
    DWORD peer_session = 0;
    if (ProcessIdToSessionId(process_id, &peer_session) == FALSE || peer_session != current_session()) {
        return false;
    }
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) {
        return false;  // another user's process is usually closed to this one
    }
    std::vector<BYTE> peer = token_user(process);
    CloseHandle(process);
    std::vector<BYTE> self = token_user(GetCurrentProcess());
    return !peer.empty() && !self.empty() && EqualSid(sid_of(peer), sid_of(self)) != FALSE;
}

void let_channel_peer_come_forward(qintptr socket_descriptor)
{
    const ULONG process_id = server_process_id(socket_descriptor);
    AllowSetForegroundWindow(process_id != 0 ? process_id : ASFW_ANY);
}

}  // namespace velmora::platform
