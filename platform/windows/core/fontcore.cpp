#include "platform/windows/core/fontcore.h"

namespace velmora::platform::wincore {

bool add_private_font(const std::wstring &file)
{
    // The number of fonts added; 0 for none.
    return AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) > 0;
}

}  // namespace velmora::platform::wincore
