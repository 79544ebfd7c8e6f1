#include "platform/fontfile.h"

namespace velmora::platform {

// Installed fonts are looked up through the registry font map of the SVG work; until then
// only the fixed Arial file serves.
QString installed_font_file(const QString &)
{
    return {};
}

QString fallback_font_file()
{
    return QStringLiteral("C:\\Windows\\Fonts\\arial.ttf");
}

}  // namespace velmora::platform
