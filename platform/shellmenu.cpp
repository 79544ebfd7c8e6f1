/*
 * Builds and checks the text written into file-manager menu entries: a quoted Explorer command
 * line, the reason a program path cannot be used, and escapers for desktop-file Exec arguments,
 * key-file values and POSIX shell words. Each escaper goes character by character into a new
 * string.
 */
#include "platform/shellmenu.h"

#include <QDir>

namespace velmora::platform {

QString explorer_command_line(const QString &program_path)
{
    // Explorer hands the clicked path to the program through %1; the quotes keep both the
    // program and the file whole when either holds spaces.
    QString native = program_path;
    // Explorer expects backslashes, so C:/Apps/v.exe becomes "C:\Apps\v.exe" "%1".
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QLatin1Char('"') + native + QStringLiteral("\" \"%1\"");
}

QString unusable_program_path_reason(const QString &program_path)
{
    if (program_path.isEmpty()) {
        return QStringLiteral("the program path is empty");
    }
    if (!QDir::isAbsolutePath(program_path)) {
        return QStringLiteral("the program path is not absolute: ") + program_path;
    }
    for (const QChar character : program_path) {
        // Characters below 0x20, and DEL, could break a line of a menu file or a script.
        if (character.unicode() < 0x20 || character.unicode() == 0x7f) {
            return QStringLiteral("the program path holds a control character: ") + program_path;
        }
    }
    return {};
}

QString desktop_exec_argument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar character : argument) {
        switch (character.unicode()) {
        // These four keep a meaning inside a quoted Exec argument, so each gets a backslash: a$b
        // becomes "a\$b".
        case '"':
        case '`':
        case '$':
        case '\\':
            quoted += QLatin1Char('\\');
            quoted += character;
            break;
        // A single % would start a field code such as %F, so it is doubled.
        case '%':
            quoted += QStringLiteral("%%");
            break;
        default:
            quoted += character;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString key_file_string(const QString &value)
{
    QString escaped;
    for (int index = 0; index < value.size(); ++index) {
        const QChar character = value.at(index);
        switch (character.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case ' ':
            // Leading blanks of a value are trimmed by readers unless escaped.
            escaped += index == 0 ? QStringLiteral("\\s") : QStringLiteral(" ");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

QString shell_quoted(const QString &text)
{
    QString quoted = text;
    // Each quote closes the quoted word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace velmora::platform
