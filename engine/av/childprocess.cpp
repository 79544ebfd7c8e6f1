#include "engine/av/childprocess.h"

#include "platform/childprocess.h"
#include "platform/windowsdata.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// A file this system may start: a regular file, executable, and within the program rules
// (only a real .exe on Windows, never a batch file that cmd.exe would interpret).
bool isStartable(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable()
           && platform::is_acceptable_program(info.absoluteFilePath(), platform::native_program_rules());
}

}  // namespace

QString _resolve_program(const QString &program)
{
    if (program.isEmpty()) {
        return {};
    }
    if (program.contains(QLatin1Char('/')) || program.contains(QDir::separator())) {
        const QFileInfo info(program);
        return isStartable(info) ? info.absoluteFilePath() : QString();
    }
    // Only the name with the system's executable suffix is looked for: PATHEXT would also
    // offer ffmpeg.bat or ffmpeg.cmd.
    const bool add_suffix = platform::native_program_rules() == platform::ProgramRules::Windows
                            && !program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    const QString file_name = add_suffix ? program + QStringLiteral(".exe") : program;
    const QStringList entries = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // A relative or empty entry would pick a program up from the working directory.
        if (!QDir::isAbsolutePath(entry)) {
            continue;
        }
        const QFileInfo info(QDir(entry).filePath(file_name));
        if (isStartable(info)) {
            return info.absoluteFilePath();
        }
    }
    return {};
}

OneShotRun _run_one_shot(const QString &program, const QStringList &arguments, ChildWindow window,
                         ErrorChannel errors, int timeout_ms)
{
    OneShotRun run;
    const QString resolved = _resolve_program(program);
    if (resolved.isEmpty()) {
        run.status = OneShotRun::Status::NotFound;
        run.error_text = QStringLiteral("No such file or directory: ") + program;
        return run;
    }
    platform::ChildProcess process;
    process.set_hidden_window(window == ChildWindow::Hidden);
    process.set_merged_output(errors == ErrorChannel::MergedIntoOutput);
    if (!process.start(resolved, arguments)) {
        run.status = OneShotRun::Status::StartFailed;
        run.error_text = process.error_string();
        return run;
    }
    if (!process.wait_for_finished(timeout_ms)) {
        process.kill();
        process.wait_for_finished(-1);
        run.status = OneShotRun::Status::TimedOut;
        run.error_text = QStringLiteral("Timed out: ") + program;
        return run;
    }
    run.status = OneShotRun::Status::Finished;
    run.exit_code = process.crashed() ? -1 : process.exit_code();
    run.standard_output = process.take_standard_output();
    run.standard_error = process.take_standard_error();
    return run;
}

}  // namespace velmora
