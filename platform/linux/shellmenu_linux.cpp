#include "platform/shellmenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora::platform {

namespace {

enum class Mode { Plain, Executable };

struct MenuFile
{
    QString path;
    QString contents;
    Mode mode;
};

// Where the current user's file managers look for their menu additions. Read at every call,
// so a changed HOME or XDG_DATA_HOME (tests) is followed.
QString user_data_folder()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(configured)) {
        return QDir::cleanPath(configured);
    }
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString kde_service_menu_path()
{
    return user_data_folder() + QStringLiteral("/kio/servicemenus/velmora.desktop");
}

QString nautilus_script_path()
{
    return user_data_folder() + QStringLiteral("/nautilus/scripts/Convert with Velmora");
}

QString nemo_action_path()
{
    return user_data_folder() + QStringLiteral("/nemo/actions/velmora.nemo_action");
}

// %F: every selected file goes to one start, which hands them to a running copy at once.
QString exec_line(const QString &program)
{
    return key_file_string(desktop_exec_argument(program) + QStringLiteral(" %F"));
}

QString kde_service_menu(const ShellMenuEntry &entry)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Service\n"
                          "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                          "MimeType=all/allfiles;\n"
                          "Actions=convertWithVelmora;\n"
                          "\n"
                          "[Desktop Action convertWithVelmora]\n"
                          "Name=")
        + key_file_string(entry.caption) + QStringLiteral("\nIcon=velmora\nExec=") + exec_line(entry.program_path)
        + QLatin1Char('\n');
}

QString nemoAction(const ShellMenuEntry &entry)
{
    return QStringLiteral("[Nemo Action]\nName=") + key_file_string(entry.caption) + QStringLiteral("\nComment=")
        + key_file_string(entry.caption) + QStringLiteral("\nExec=") + exec_line(entry.program_path)
        + QStringLiteral("\nIcon-Name=velmora\nSelection=notnone\nExtensions=nodirs;\n");
}

// Nautilus runs a script with the selected names as arguments (relative to the folder it
// starts the script in) and the full paths, one per line, in an environment variable.
QString nautilusScript(const ShellMenuEntry &entry)
{
    return QStringLiteral("#!/bin/sh\n"
                          "# Hands every selected file to one start of the program.\n"
                          "program=")
        + shell_quoted(entry.program_path)
        + QStringLiteral("\n"
                         "if [ -n \"${NAUTILUS_SCRIPT_SELECTED_FILE_PATHS-}\" ]; then\n"
                         "    set -f\n"
                         "    saved_ifs=$IFS\n"
                         "    IFS='\n"
                         "'\n"
                         "    set -- $NAUTILUS_SCRIPT_SELECTED_FILE_PATHS\n"
                         "    IFS=$saved_ifs\n"
                         "    set +f\n"
                         "else\n"
                         "    for file do\n"
                         "        shift\n"
                         "        case $file in\n"
                         "            /*) set -- \"$@\" \"$file\" ;;\n"
                         "            *) set -- \"$@\" \"$PWD/$file\" ;;\n"
                         "        esac\n"
                         "    done\n"
                         "fi\n"
                         "exec \"$program\" \"$@\"\n");
}

QList<MenuFile> menu_files(const ShellMenuEntry &entry)
{
    // KDE Plasma 6 runs service menus only when they are executable.
    return {
        {kde_service_menu_path(), kde_service_menu(entry), Mode::Executable},
        {nautilus_script_path(), nautilusScript(entry), Mode::Executable},
        {nemo_action_path(), nemoAction(entry), Mode::Plain},
    };
}

bool write_menu_file(const MenuFile &file, QString *error)
{
    const QString folder = QFileInfo(file.path).path();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create ") + folder;
        return false;
    }
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = file.path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    out.write(file.contents.toUtf8());
    if (!out.commit()) {
        *error = file.path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (file.mode == Mode::Executable) {
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    }
    if (!QFile::setPermissions(file.path, permissions)) {
        *error = file.path + QStringLiteral(": cannot set its permissions");
        return false;
    }
    return true;
}

}  // namespace

bool add_shell_menu_entry(const ShellMenuEntry &entry, QString *error)
{
    QString reason = unusable_program_path_reason(entry.program_path);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    const QList<MenuFile> files = menu_files(entry);
    for (const MenuFile &file : files) {
        if (!write_menu_file(file, error)) {
            return false;
        }
    }
    return true;
}

bool remove_shell_menu_entry(QString *error)
{
    QStringList left;
    for (const QString &path : shell_menu_files()) {
        const QFileInfo info(path);
        // A dangling link is not "existing" for QFileInfo, but it is still our name.
        if (!info.exists() && !info.isSymLink()) {
            continue;
        }
        // QFile::remove never removes a folder, so a folder of that name is left alone.
        if (!QFile::remove(path)) {
            left << path;
        }
    }
    if (!left.isEmpty()) {
        *error = QStringLiteral("cannot remove ") + left.join(QStringLiteral(", "));
        return false;
    }
    return true;
}

QStringList shell_menu_files()
{
    return {kde_service_menu_path(), nautilus_script_path(), nemo_action_path()};
}

}  // namespace velmora::platform
