/*
 * Returns the text before the first "||" of a stored output, or empty when that file no longer
 * exists.
 */
#include "rows/revealtarget.h"

#include <QFileInfo>

namespace velmora {

QString reveal_target(const QString &last_output)
{
    const QString path = last_output.section(QStringLiteral("||"), 0, 0);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return {};
    }
    return path;
}

}  // namespace velmora
