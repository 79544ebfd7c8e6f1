#pragma once

#include <string>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace velmora::platform::wincore {

// The path of a known folder (FOLDERID_Fonts, FOLDERID_LocalAppData), or empty.
std::wstring known_folder(REFKNOWNFOLDERID id);

}  // namespace velmora::platform::wincore
