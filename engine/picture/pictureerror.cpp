/*
 * Turns exception texts into readable messages. An image library exception loses its program
 * prefix, its file part and its source position. Any other exception keeps its text.
 */
#include "engine/picture/pictureerror.h"

#include <Magick++.h>

#include <QRegularExpression>

namespace velmora {

QString picture_error_text(const std::exception &error)
{
    const QString text = QString::fromUtf8(error.what());
    if (dynamic_cast<const Magick::Exception *>(&error) == nullptr) {
        return text;
    }
    QString readable = library_text(text);
    const int program_end = readable.indexOf(QStringLiteral(": "));
    // The prefix is removed only if no space comes before the first ": ". So "magick: bad data"
    // becomes "bad data", while "Bad thing: x" stays as it is.
    if (program_end >= 0 && !readable.left(program_end).contains(QLatin1Char(' '))) {
        readable.remove(0, program_end + 2);
    }
    return readable;
}

QString library_text(const QString &library_text)
{
    QString text = library_text;
    // Library texts read "<program>: <reason> `<file>' @ <severity>/<source>/<function>/<line>";
    // pictures are read from memory, so the file part is empty.
    const int position = text.lastIndexOf(QStringLiteral(" @ "));
    if (position >= 0) {
        text.truncate(position);
    }
    // Removes the quoted file part, together with any whitespace before it.
    static const QRegularExpression file_part(QStringLiteral("\\s*`[^']*'"));
    text.remove(file_part);
    return text.trimmed();
}

}  // namespace velmora
