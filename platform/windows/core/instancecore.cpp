#include "platform/windows/core/instancecore.h"

#include <vector>

#include <sddl.h>

namespace velmora::platform::wincore {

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

}  // namespace

std::wstring current_user_sid()
{
    std::vector<BYTE> user = token_user(GetCurrentProcess());
    if (user.empty()) {
        return {};
    }
    wchar_t *text = nullptr;
    if (ConvertSidToStringSidW(sid_of(user), &text) == FALSE) {
        return {};
    }
    const std::wstring sid(text);
    LocalFree(text);
    return sid;
}

DWORD current_session()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return session;
}

MutexClaim claim_mutex(const std::wstring &name, HANDLE *handle)
{
    *handle = nullptr;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();  // read before any other call can change it
    if (mutex == nullptr) {
        // ERROR_ACCESS_DENIED: it exists but was made by a process with other rights (an
        // elevated copy); either way this process is not the first.
        return error == ERROR_ACCESS_DENIED ? MutexClaim::AlreadyRunning : MutexClaim::Unknown;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return MutexClaim::AlreadyRunning;
    }
    *handle = mutex;
    return MutexClaim::First;
}

ULONG pipe_server_process(HANDLE pipe)
{
    ULONG process_id = 0;
    if (pipe == nullptr || pipe == INVALID_HANDLE_VALUE || GetNamedPipeServerProcessId(pipe, &process_id) == FALSE) {
        return 0;
    }
    return process_id;
}

bool is_same_user_and_session(ULONG process_id)
{
    DWORD peer_session = 0;
    if (process_id == 0 || ProcessIdToSessionId(process_id, &peer_session) == FALSE
        || peer_session != current_session()) {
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

void release_mutex(HANDLE mutex)
{
    if (mutex != nullptr) {
        CloseHandle(mutex);
    }
}

bool let_come_forward(ULONG process_id)
{
    return AllowSetForegroundWindow(process_id != 0 ? process_id : ASFW_ANY) != FALSE;
}

}  // namespace velmora::platform::wincore
