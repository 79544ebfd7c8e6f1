#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::platform {

// What the file manager's right-click entry shows and starts.
struct ShellMenuEntry
{
    QString caption;  // "Convert with Velmora"
    QString program_path;  // the full path of the executable to start with the selected files
};

// Adds the entry for the current user only. Windows: the verb key
// HKCU\Software\Classes\*\shell\Velmora (caption, Icon, command "<program>" "%1"). Linux: a KDE
// service menu, a Nautilus script and a Nemo action under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), each written atomically and each handing all selected
// files to one start of the program. Registering again rewrites the same entry. On failure
// `error` says why; parts written before the failure stay.
bool add_shell_menu_entry(const ShellMenuEntry &entry, QString *error);

// Removes exactly what add_shell_menu_entry writes and nothing else. An entry that is not
// there counts as removed; false only when some part of it is still there afterwards.
bool remove_shell_menu_entry(QString *error);

// The files the entry consists of on this system (Linux); empty where it lives elsewhere.
QStringList shell_menu_files();

// --- The pure formats, for the implementations and their tests. ---

// One string value the Explorer verb consists of: its key below HKEY_CURRENT_USER, the value's
// name (empty for the key's default value) and its data.
struct VerbValue
{
    QString key_path;
    QString value_name;
    QString data;
};

// The verb's key: Software\Classes\*\shell\Velmora. Removing it removes the whole entry.
QString explorer_verb_key();

// Everything the verb writes, parents first: the caption, the icon ("<program>,0", the first
// icon resource of the executable) and the command line in the "command" subkey. The
// program path is given with backslashes.
QList<VerbValue> explorer_verb_values(const ShellMenuEntry &entry);

// The Explorer verb's command line: the program in double quotes with backslashes, then
// "%1" in double quotes: "C:\path\velmora.exe" "%1".
QString explorer_command_line(const QString &program_path);

// Why a program path cannot be written into a menu entry, or empty when it can: it must be
// absolute and free of control characters (a line break would end the entry's line).
QString unusable_program_path_reason(const QString &program_path);

// One argument of a desktop entry's Exec key as the desktop-entry rules want it, before the
// key-file escaping: in double quotes, with ", `, $ and \ escaped by a backslash, and every %
// doubled so no field code is seen in it.
QString desktop_exec_argument(const QString &argument);

// A key-file (desktop entry, Nemo action) string value: backslash doubled, a leading space as
// \s, tab, line feed and carriage return as \t, \n, \r.
QString key_file_string(const QString &value);

// A word the POSIX shell reads back as exactly `text`: single quotes, with each ' written as '\''.
QString shell_quoted(const QString &text);

}  // namespace velmora::platform
