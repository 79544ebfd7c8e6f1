/*
 * Process and file helpers for the tests. A test starts a copy of this program with start_self,
 * the copy branches in run_helper_role, and it reports back through files in a scratch folder.
 * Helpers publish each file whole through write_whole. wait_for_process_id and wait_for_text poll
 * for that file every 20 ms until their time-out, so no other channel is needed.
 */
#include "check.h"
#include "helpers.h"

#include "platform/windows/core/filescore.h"
#include "platform/windows/core/jobcore.h"

#include <cwchar>
#include <string>
#include <vector>

namespace wine_tests {

namespace {

void write_whole(const std::wstring &file, const std::string &text)
{
    // Written under another name and renamed, so a reader never sees half of it.
    const std::wstring part = file + L".part";
    // If the write fails, nothing is renamed: the target stays absent and a waiter times out.
    if (write_file(part, text)) {
        velmora::platform::wincore::replace_file(part, file);
    }
}

void write_process_id(const std::wstring &file, DWORD process_id)
{
    // The id is written as plain decimal text, which wait_for_process_id reads back with strtoul.
    write_whole(file, std::to_string(process_id));
}

}  // namespace

std::wstring self_path()
{
    // This size leaves room for the longest extended-length path; a null module handle means this
    // program.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::wstring(buffer.data(), length);
}

bool is_helper_role(const wchar_t *argument)
{
    // Any first argument starting with "--" is taken as a role, so a test-name filter cannot start
    // with "--".
    return std::wcsncmp(argument, L"--", 2) == 0;
}

int run_helper_role(int argc, wchar_t **argv)
{
    const std::wstring role = argv[1];
    if (role == L"--sleep") {
        Sleep(60000);
        return 0;
    }
    // Both roles need the output file in argv[2]; without it they fall through to 4. The failure
    // codes are 2 for a failed start and 3 for a failed adopt.
    if ((role == L"--spawn" || role == L"--adopt") && argc >= 3) {
        PROCESS_INFORMATION child {};
        const bool adopt = role == L"--adopt";
        // Under "--adopt" the grandchild starts suspended, so it runs no code before it is handed
        // to the job.
        if (!start_self(L"--sleep", adopt ? CREATE_SUSPENDED : 0, &child)) {
            return 2;
        }
        velmora::platform::wincore::ChildJob job;
        if (adopt && !job.adopt(child.hProcess, child.hThread)) {
            return 3;
        }
        // The id is published only after the start and any adopt succeed, so a test that reads it
        // knows the grandchild exists.
        write_process_id(argv[2], child.dwProcessId);
        // Sleeping keeps job alive until this helper exits.
        Sleep(60000);
        return 0;
    }
    if (role == L"--command-line" && argc >= 3) {
        write_whole(argv[2], narrow(GetCommandLineW()));
        return 0;
    }
    return 4;
}

bool start_self(const std::wstring &arguments, DWORD flags, PROCESS_INFORMATION *process)
{
    const std::wstring program = self_path();
    // Quoting the path keeps it a single argument if it contains spaces.
    std::wstring command_line = L"\"" + program + L"\" " + arguments;
    // CreateProcessW may write into its command-line buffer, so it gets a null-terminated copy
    // that it can change.
    std::vector<wchar_t> writable(command_line.begin(), command_line.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    return CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                          process)
        != FALSE;
}

DWORD wait_for_process_id(const std::wstring &file, DWORD timeout_ms)
{
    const DWORD started = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap; a timeout of 0
    // skips the loop and returns 0.
    while (GetTickCount() - started < timeout_ms) {
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            char text[32] = {};
            DWORD read = 0;
            ReadFile(handle, text, sizeof(text) - 1, &read, nullptr);
            CloseHandle(handle);
            const unsigned long id = std::strtoul(text, nullptr, 10);
            // strtoul gives 0 for empty or non-numeric text, which is treated as not yet written.
            // For example, "4660" yields 4660.
            if (id != 0) {
                return static_cast<DWORD>(id);
            }
        }
        Sleep(20);
    }
    return 0;
}

std::string wait_for_text(const std::wstring &file, DWORD timeout_ms)
{
    const DWORD started = GetTickCount();
    while (GetTickCount() - started < timeout_ms) {
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            std::string text(65536, '\0');
            DWORD read = 0;
            ReadFile(handle, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
            CloseHandle(handle);
            // A file that exists is returned even if empty; write_whole only makes whole files
            // appear.
            text.resize(read);
            return text;
        }
        Sleep(20);
    }
    return {};
}

bool ends_within(DWORD process_id, DWORD timeout_ms)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, process_id);
    // Any failure to open counts as already ended.
    if (process == nullptr) {
        return true;
    }
    const bool ended = WaitForSingleObject(process, timeout_ms) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

std::wstring scratch_folder(const wchar_t *name)
{
    wchar_t temporary[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temporary);
    const std::wstring folder =
        std::wstring(temporary) + L"velmora-wine-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    // Wine hands out the same few process ids run after run, so a folder of an earlier run may
    // still hold its files: a stale process-id file would name a process long gone.
    WIN32_FIND_DATAW found {};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return folder;
}

bool write_file(const std::wstring &path, const std::string &text)
{
    // Share mode 0 keeps others out while writing; CREATE_ALWAYS truncates an existing file.
    const HANDLE handle = CreateFileW(velmora::platform::wincore::system_path(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    // A short write also returns false, but the partial file stays.
    const bool ok = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE
        && written == text.size();
    CloseHandle(handle);
    return ok;
}

bool exists(const std::wstring &path)
{
    // Folders count as well as files.
    return GetFileAttributesW(velmora::platform::wincore::system_path(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace wine_tests
