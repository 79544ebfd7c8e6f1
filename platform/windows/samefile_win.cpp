#include "platform/samefile.h"

#include <windows.h>

namespace velmora::platform {

namespace {

bool fileIdentity(const QString &path, BY_HANDLE_FILE_INFORMATION *information)
{
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access rights are needed to read the id.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const BOOL ok = GetFileInformationByHandle(handle, information);
    CloseHandle(handle);
    return ok != FALSE;
}

}  // namespace

bool same_file(const QString &first, const QString &second)
{
    BY_HANDLE_FILE_INFORMATION first_info {};
    BY_HANDLE_FILE_INFORMATION second_info {};
    if (!fileIdentity(first, &first_info) || !fileIdentity(second, &second_info)) {
        return false;
    }
    return first_info.dwVolumeSerialNumber == second_info.dwVolumeSerialNumber
           && first_info.nFileIndexHigh == second_info.nFileIndexHigh
           && first_info.nFileIndexLow == second_info.nFileIndexLow;
}

}  // namespace velmora::platform
