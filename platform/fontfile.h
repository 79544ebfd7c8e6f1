#pragma once

#include <QString>

namespace velmora::platform {

// The file of an installed font whose family is exactly the given name (any case), or empty.
QString installed_font_file(const QString &family);

// The font file to draw with when no wanted family is installed: Arial's file on Windows,
// the font that fontconfig picks for "Arial" elsewhere (Liberation Sans when installed).
QString fallback_font_file();

}  // namespace velmora::platform
