#pragma once

#include <QString>
#include <QStringList>

// The data the Windows layer hands to the system: registry locations, object names, command
// lines and acceptance rules. Compiled on every system so the data is checked where the
// Windows calls themselves cannot run.
namespace velmora::platform {

enum class RegistryHive { CurrentUser, LocalMachine };

// One registry value: the hive, the key path below it, and the value's name.
struct RegistryValueRef
{
    RegistryHive hive;
    QString key_path;
    QString value_name;
};

// The Windows app theme: DWORD AppsUseLightTheme, 0 for dark.
RegistryValueRef apps_use_light_theme_value();
// The accent colour: DWORD AccentColor, red in the least significant byte.
RegistryValueRef accent_color_value();

// Named pipes are visible to every session and every user of the machine, so the name carries
// the user's SID (S-1-5-21-...) and the session number: another user can neither take this
// user's channel first nor be reached by this user's later starts.
QString single_instance_pipe_name(const QString &base_name, const QString &user_sid, quint32 session_id);

// The mutex whose first creator is the running copy. "Local\" keeps it inside the session; the
// SID keeps a copy started with another account (runas) apart.
QString single_instance_mutex_name(const QString &base_name, const QString &user_sid);

enum class ProgramRules { Posix, Windows };

// Whether a resolved program path may be started. On Windows only a ".exe" is: CreateProcess
// hands .bat and .cmd files to cmd.exe, which reads &, %, ^ and | in the arguments (file
// names) as its own syntax. A name ending in a dot or a blank is refused too, since Windows
// strips those and would start another file than the one checked. Elsewhere any absolute
// path is accepted (execute permission is checked by the caller).
bool is_acceptable_program(const QString &path, ProgramRules rules);

// The rules of the system this program was built for.
ProgramRules native_program_rules();

// PowerShell's arguments for the names of the video controllers: no profile script (it may
// print or prompt), no prompts, and UTF-8 output so non-ASCII names arrive intact.
QStringList powershell_video_controller_arguments();

// Why Windows cannot hold a file name, in words for the user, or empty when it can. Refused:
// a device name (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, with superscript 1-3 too, CONIN$,
// CONOUT$), also with an extension ("con.mp4", "nul.tar.gz"), since the system hands such a
// file to the device and nothing is written; a character Windows keeps out of names (< > : "
// / \ | ? * and control characters), since "name:x" writes into a hidden stream of "name";
// and a trailing dot or blank, which the system drops, leaving a name Explorer cannot delete.
QString windows_file_name_problem(const QString &file_name);

// The extended-length form ("\\?\C:\...", "\\?\UNC\server\share\...") of an absolute path,
// which lifts the 260-character limit of the file functions. Separators become backslashes;
// "." and ".." are resolved first, since the system does not do that for such paths. A path
// already in that form is kept; a relative path is given back unchanged (native separators).
QString extended_length_path(const QString &path);

}  // namespace velmora::platform
