#include "platform/windows/core/filescore.h"

#include <cstring>
#include <vector>

namespace velmora::platform::wincore {

namespace {

// Virus scanners, indexers and thumbnailers open a file for a moment right after it is
// written; a rename or a delete in that moment fails with one of these and works a little
// later.
constexpr int ATTEMPTS = 10;
constexpr DWORD RETRY_DELAY_MS = 50;

bool is_passing(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

bool starts_with(const std::wstring &text, const wchar_t *prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// A file's identity on this machine: the volume serial number and the file id. ReFS ids are
// 128 bits wide; the 64-bit index of BY_HANDLE_FILE_INFORMATION may be the same for two files
// there, so the full id is used wherever the system offers it.
struct FileIdentity
{
    ULONGLONG volume = 0;
    BYTE id[16] = {};

    bool operator==(const FileIdentity &other) const
    {
        return volume == other.volume && std::memcmp(id, other.id, sizeof(id)) == 0;
    }
};

bool read_identity(HANDLE handle, FileIdentity *identity)
{
    FILE_ID_INFO full {};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &full, sizeof(full)) != FALSE) {
        identity->volume = full.VolumeSerialNumber;
        static_assert(sizeof(full.FileId.Identifier) == sizeof(identity->id), "FILE_ID_128 is 16 bytes");
        std::memcpy(identity->id, full.FileId.Identifier, sizeof(identity->id));
        return true;
    }
    // Before Windows 8 / Server 2012, and on file systems that do not answer FileIdInfo.
    BY_HANDLE_FILE_INFORMATION legacy {};
    if (GetFileInformationByHandle(handle, &legacy) == FALSE) {
        return false;
    }
    identity->volume = legacy.dwVolumeSerialNumber;
    // The same layout FILE_ID_128 has for an NTFS id: the 64-bit index, zero-extended.
    const ULONGLONG index = (static_cast<ULONGLONG>(legacy.nFileIndexHigh) << 32) | legacy.nFileIndexLow;
    std::memcpy(identity->id, &index, sizeof(index));
    return true;
}

bool file_identity(const std::wstring &path, FileIdentity *identity)
{
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access rights are needed to read the id.
    const HANDLE handle =
        CreateFileW(system_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool ok = read_identity(handle, identity);
    CloseHandle(handle);
    return ok;
}

template<typename Attempt> DWORD retried(Attempt attempt)
{
    DWORD error = ERROR_SUCCESS;
    for (int count = 1;; ++count) {
        if (attempt() != FALSE) {
            return ERROR_SUCCESS;
        }
        error = GetLastError();  // before anything else can overwrite it
        if (count >= ATTEMPTS || !is_passing(error)) {
            return error;
        }
        Sleep(RETRY_DELAY_MS);
    }
}

}  // namespace

std::wstring system_path(const std::wstring &path)
{
    if (path.empty() || starts_with(path, L"\\\\?\\") || starts_with(path, L"\\\\.\\")) {
        return path;
    }
    // The wide function has no length limit of its own; the first call measures.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::vector<wchar_t> buffer(needed);
    const DWORD written = GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
    if (written == 0 || written >= needed) {
        return path;
    }
    const std::wstring full(buffer.data(), written);
    if (starts_with(full, L"\\\\?\\") || starts_with(full, L"\\\\.\\")) {
        return full;
    }
    if (starts_with(full, L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

bool same_file(const std::wstring &first, const std::wstring &second)
{
    // Both ids come from the same kind of query only when both files answer FileIdInfo alike;
    // on one volume they always do, and ids of different volumes differ in the serial anyway.
    FileIdentity first_id;
    FileIdentity second_id;
    if (!file_identity(first, &first_id) || !file_identity(second, &second_id)) {
        return false;
    }
    return first_id == second_id;
}

DWORD replace_file(const std::wstring &source, const std::wstring &target)
{
    const std::wstring from = system_path(source);
    const std::wstring to = system_path(target);
    return retried([&] { return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING); });
}

DWORD remove_file(const std::wstring &path)
{
    const std::wstring file = system_path(path);
    return retried([&] { return DeleteFileW(file.c_str()); });
}

DWORD make_folder(const std::wstring &path)
{
    return CreateDirectoryW(system_path(path).c_str(), nullptr) != FALSE ? ERROR_SUCCESS : GetLastError();
}

}  // namespace velmora::platform::wincore
