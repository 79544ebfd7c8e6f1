/*
 * Builds the names and command lines the Windows layer hands to the system, and checks program
 * paths, file names and paths against Windows rules, using only Qt so that it compiles on any
 * system. The single-instance pipe and mutex names both come back empty unless the base is set and
 * the SID has the expected shape. extended_length_path turns separators into backslashes and
 * resolves dot segments through clean_segments. windows_file_name_problem and
 * is_acceptable_program inspect the final name component, with is_device_name and isSeparator as
 * helpers.
 */
#include "platform/windowsdata.h"

#include <QRegularExpression>

namespace velmora::platform {

namespace {

bool is_sid_text(const QString &text)
{
    // Accepts S-1 followed by one or more dash-number groups, as in S-1-5-18; only the shape is
    // checked.
    static const QRegularExpression sid(QStringLiteral("^S-1(-[0-9]+)+$"));
    return sid.match(text).hasMatch();
}

bool isSeparator(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('\\');
}

// The segments of a path below its root with "." dropped and ".." applied; ".." never climbs
// above the root.
QStringList clean_segments(const QString &rest)
{
    QStringList kept;
    // Both separators become backslashes so that one split handles mixed paths; doubled or
    // trailing separators yield empty pieces, which are skipped.
    const QStringList pieces = QString(rest).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
    for (const QString &piece : pieces) {
        if (piece.isEmpty() || piece == QLatin1String(".")) {
            continue;
        }
        if (piece == QLatin1String("..")) {
            // For example a\..\..\b keeps only b: the second .. finds nothing left to remove and
            // is dropped.
            if (!kept.isEmpty()) {
                kept.removeLast();
            }
            continue;
        }
        kept << piece;
    }
    return kept;
}

bool is_device_name(const QString &base)
{
    // Anchored and case-insensitive, so CON and Con match but CONSOLE does not.
    static const QRegularExpression device(
        QStringLiteral("^(con|prn|aux|nul|conin\\$|conout\\$|(com|lpt)[0-9\u00b9\u00b2\u00b3])$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(base).hasMatch();
}

}  // namespace

RegistryValueRef apps_use_light_theme_value()
{
    return {RegistryHive::CurrentUser,
            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QStringLiteral("AppsUseLightTheme")};
}

RegistryValueRef accent_color_value()
{
    return {RegistryHive::CurrentUser, QStringLiteral("Software\\Microsoft\\Windows\\DWM"),
            QStringLiteral("AccentColor")};
}

QString single_instance_pipe_name(const QString &base_name, const QString &user_sid, quint32 session_id)
{
    // Without a SID the name would be shared by every user again: no channel at all is safer.
    if (base_name.isEmpty() || !is_sid_text(user_sid)) {
        return {};
    }
    // For example base name "base", SID S-1-5-18 and session 2 give base-S-1-5-18-2.
    return base_name + QLatin1Char('-') + user_sid + QLatin1Char('-') + QString::number(session_id);
}

QString single_instance_mutex_name(const QString &base_name, const QString &user_sid)
{
    // An empty result means no mutex is claimed, and claim_first_instance then reports Unknown.
    if (base_name.isEmpty() || !is_sid_text(user_sid)) {
        return {};
    }
    return QStringLiteral("Local\\") + base_name + QLatin1Char('-') + user_sid;
}

bool is_acceptable_program(const QString &path, ProgramRules rules)
{
    if (rules == ProgramRules::Posix) {
        // Under Posix rules any absolute path passes, whatever its name.
        return path.startsWith(QLatin1Char('/'));
    }
    // Scans back to the last slash or backslash to find the file name; with no separator the whole
    // path is the name.
    int name_start = path.size();
    while (name_start > 0 && !isSeparator(path.at(name_start - 1))) {
        --name_start;
    }
    const QString name = path.mid(name_start);
    // A path ending in a separator leaves an empty name and is refused.
    if (name.isEmpty() || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        return false;
    }
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 refuses a bare ".exe" with no stem; C:\Tools\run.EXE passes, while run.bat fails
    // here and run.exe. already failed above.
    return dot > 0 && name.mid(dot + 1).compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
}

ProgramRules native_program_rules()
{
#ifdef Q_OS_WIN
    return ProgramRules::Windows;
#else
    return ProgramRules::Posix;
#endif
}

QStringList powershell_video_controller_arguments()
{
    // -Command takes the rest of the command line, so it comes last.
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-NoLogo"),
            QStringLiteral("-Command"),
            QStringLiteral("[Console]::OutputEncoding=[Text.Encoding]::UTF8; "
                           "Get-CimInstance Win32_VideoController | Select-Object -ExpandProperty Name")};
}

QString extended_length_path(const QString &path)
{
    QString native = path;
    native.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Already extended ("\\?\") or a device path ("\\.\"): the system takes it literally.
    if (native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\"))) {
        return native;
    }
    // A UNC path keeps its server and share as given and cleans only the part below, so .. cannot
    // climb out of the share.
    if (native.startsWith(QLatin1String("\\\\"))) {
        const QStringList parts = native.mid(2).split(QLatin1Char('\\'));
        if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty()) {
            return native;  // not a complete \\server\share
        }
        const QString share = parts.at(0) + QLatin1Char('\\') + parts.at(1);
        const QStringList rest = clean_segments(parts.mid(2).join(QLatin1Char('\\')));
        // For example \\srv\docs\a\..\b.txt becomes \\?\UNC\srv\docs\b.txt, and \\srv\docs alone
        // becomes \\?\UNC\srv\docs.
        return QStringLiteral("\\\\?\\UNC\\") + share
            + (rest.isEmpty() ? QString() : QLatin1Char('\\') + rest.join(QLatin1Char('\\')));
    }
    // Only an ASCII letter followed by a colon and a backslash counts as a drive root; isLetter
    // alone would also accept non-ASCII letters.
    const bool drive_absolute = native.size() >= 3 && native.at(0).isLetter() && native.at(0).unicode() < 0x80
        && native.at(1) == QLatin1Char(':') && native.at(2) == QLatin1Char('\\');
    if (!drive_absolute) {
        return native;  // relative, drive-relative ("C:x") or root-relative ("\x")
    }
    const QStringList rest = clean_segments(native.mid(3));
    return QStringLiteral("\\\\?\\") + native.left(3) + rest.join(QLatin1Char('\\'));
}

QString windows_file_name_problem(const QString &file_name)
{
    if (file_name.isEmpty() || file_name == QLatin1String(".") || file_name == QLatin1String("..")) {
        return QStringLiteral("it names no file");
    }
    for (const QChar character : file_name) {
        // Checked before the trailing dot or space, so a name with both problems gets the
        // character message.
        if (character.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(character)) {
            const QString shown = character.unicode() < 0x20 ? QStringLiteral("a control character")
                                                             : QString(QLatin1Char('"') + character + QLatin1Char('"'));
            return QStringLiteral("Windows does not allow ") + shown + QStringLiteral(" in a file name");
        }
    }
    if (file_name.endsWith(QLatin1Char('.')) || file_name.endsWith(QLatin1Char(' '))) {
        return QStringLiteral("Windows does not allow a file name to end in a dot or a space");
    }
    // The system matches a device name before the first dot, blanks before it dropped.
    QString base = file_name.left(file_name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' '))) {
        base.chop(1);
    }
    if (is_device_name(base)) {
        return QStringLiteral("Windows reserves the name \"") + base + QStringLiteral("\" for a device");
    }
    // An empty result means Windows can hold the name.
    return {};
}

}  // namespace velmora::platform
