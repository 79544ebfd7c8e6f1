#include "platform/windows/core/knownfoldercore.h"

namespace velmora::platform::wincore {

std::wstring known_folder(REFKNOWNFOLDERID id)
{
    wchar_t *path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr) {
        folder = path;
    }
    CoTaskMemFree(path);  // also required after a failure; null is allowed
    return folder;
}

}  // namespace velmora::platform::wincore
