#pragma once

#include <string>

#include <windows.h>

namespace velmora::platform::wincore {

// Makes the fonts of a font file usable by this process only (FR_PRIVATE), until it ends.
// False when the file holds no font the system can use or cannot be read.
bool add_private_font(const std::wstring &file);

}  // namespace velmora::platform::wincore
