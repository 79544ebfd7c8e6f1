#include "platform/samefile.h"

#include <cstring>

#include <windows.h>

namespace velmora::platform {

namespace {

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

bool file_identity(const QString &path, FileIdentity *identity)
{
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access rights are needed to read the id.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool ok = read_identity(handle, identity);
    CloseHandle(handle);
    return ok;
}

}  // namespace

bool same_file(const QString &first, const QString &second)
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

}  // namespace velmora::platform
