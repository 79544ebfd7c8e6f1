#include "platform/programlookup.h"

#include "platform/windowsdata.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::platform {

namespace {

// A file this system may start: a regular file, executable, and within the program rules
// (only a real .exe on Windows, never a batch file that cmd.exe would interpret).
bool is_startable(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable()
        && is_acceptable_program(info.absoluteFilePath(), native_program_rules());
}

bool on_windows()
{
    return native_program_rules() == ProgramRules::Windows;
}

}  // namespace

QString find_program(const QString &program, const QStringList &fallback_folders)
{
    return find_program_on(program, qEnvironmentVariable("PATH"), fallback_folders);
}

QString find_program_on(const QString &program, const QString &search_path, const QStringList &fallback_folders)
{
    if (program.isEmpty()) {
        return {};
    }
    if (program.contains(QLatin1Char('/')) || program.contains(QDir::separator())) {
        const QFileInfo info(program);
        return is_startable(info) ? info.absoluteFilePath() : QString();
    }
    // Only the name with the system's executable suffix is looked for: PATHEXT would also
    // offer ffmpeg.bat or ffmpeg.cmd.
    const bool add_suffix = on_windows() && !program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    const QString file_name = add_suffix ? program + QStringLiteral(".exe") : program;
    const QStringList folders = search_path.split(QDir::listSeparator(), Qt::SkipEmptyParts) + fallback_folders;
    for (const QString &folder : folders) {
        // A relative or empty entry would pick a program up from the working directory.
        if (!QDir::isAbsolutePath(folder)) {
            continue;
        }
        const QFileInfo info(QDir(folder).filePath(file_name));
        if (is_startable(info)) {
            return info.absoluteFilePath();
        }
    }
    return {};
}

QString executable_file_name(const QString &base_name)
{
    return on_windows() ? base_name + QStringLiteral(".exe") : base_name;
}

}  // namespace velmora::platform
