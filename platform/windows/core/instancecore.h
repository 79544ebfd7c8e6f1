#pragma once

#include <string>

#include <windows.h>

// Who this process is, and the named mutex that picks the running copy, without Qt.
namespace velmora::platform::wincore {

// The user of this process's token as a SID string ("S-1-5-21-..."), or empty.
std::wstring current_user_sid();

// The session this process runs in (0 when it cannot be read).
DWORD current_session();

enum class MutexClaim {
    First,  // this process made the mutex and holds it until it closes the handle or ends
    AlreadyRunning,  // another process made it first
    Unknown,  // no mutex could be made at all
};

// Creates the named mutex; *handle is the mutex to keep when the claim is First, else null.
MutexClaim claim_mutex(const std::wstring &name, HANDLE *handle);

// Gives up a First claim: another process may then make the mutex.
void release_mutex(HANDLE mutex);

// The process that created the pipe at the other end of a client's pipe handle, or 0.
ULONG pipe_server_process(HANDLE pipe);

// Whether a process runs as the same user and in the same session as this one.
bool is_same_user_and_session(ULONG process_id);

// Lets that process bring its window to the front (the running copy, when a later start hands
// it files); any process when the id is 0. False when the system refused.
bool let_come_forward(ULONG process_id);

}  // namespace velmora::platform::wincore
