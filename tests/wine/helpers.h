#pragma once

#include <string>

#include <windows.h>

// Processes and files the tests set up. The test program starts copies of itself in helper
// roles, so a test has a child (and a grandchild) that behaves exactly as it needs.
namespace wine_tests {

// "--sleep": sleeps for a minute, long enough to outlive any test that expects it to be ended.
// "--spawn <file>": starts a "--sleep" grandchild, writes its process id to file, sleeps.
// "--adopt <file>": the program's side: starts a "--sleep" child suspended, hands it to a
//     ChildJob, writes its process id to file, sleeps.
// "--command-line <file>": writes the command line it was given, as the system hands it over,
//     to file (UTF-8) and ends.
bool is_helper_role(const wchar_t *argument);
int run_helper_role(int argc, wchar_t **argv);

// The full path of this program.
std::wstring self_path();

// Starts this program with arguments (flags as for CreateProcessW, CREATE_SUSPENDED for one).
bool start_self(const std::wstring &arguments, DWORD flags, PROCESS_INFORMATION *process);

// Waits up to timeout_ms for a process id to be written to file by a helper; 0 on time-out.
DWORD wait_for_process_id(const std::wstring &file, DWORD timeout_ms);

// Waits up to timeout_ms for a helper to write file; its text, or empty on time-out.
std::string wait_for_text(const std::wstring &file, DWORD timeout_ms);

// Whether the process with this id ends within timeout_ms (a process already gone counts).
bool ends_within(DWORD process_id, DWORD timeout_ms);

// A new empty folder for one test, below the system's temporary folder.
std::wstring scratch_folder(const wchar_t *name);

// Creates (or empties) a file holding text; false on failure.
bool write_file(const std::wstring &path, const std::string &text);

bool exists(const std::wstring &path);

}  // namespace wine_tests
