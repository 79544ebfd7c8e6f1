#include "engine/pictureerror.h"

#include <Magick++.h>

#include <QRegularExpression>

namespace velmora {

QString _picture_error_text(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    if (dynamic_cast<const Magick::Exception *>(&error) == nullptr) {
        return text;
    }
    // Library texts read "<program>: <reason> `<file>' @ <severity>/<source>/<function>/<line>";
    // pictures are read from memory, so the file part is empty.
    const int position = text.lastIndexOf(QStringLiteral(" @ "));
    if (position >= 0) {
        text.truncate(position);
    }
    static const QRegularExpression file_part(QStringLiteral("\\s*`[^']*'"));
    text.remove(file_part);
    const int program_end = text.indexOf(QStringLiteral(": "));
    if (program_end >= 0 && !text.left(program_end).contains(QLatin1Char(' '))) {
        text.remove(0, program_end + 2);
    }
    return text.trimmed();
}

}  // namespace velmora
