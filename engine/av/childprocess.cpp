#include "engine/av/childprocess.h"

#include "platform/childprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velmora {

QString _resolve_program(const QString &program)
{
    if (program.isEmpty()) {
        return {};
    }
    if (program.contains(QLatin1Char('/')) || program.contains(QDir::separator())) {
        const QFileInfo info(program);
        return info.isFile() ? info.absoluteFilePath() : QString();
    }
    QStringList folders;
    const QStringList entries = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (QDir::isAbsolutePath(entry)) {
            folders << entry;
        }
    }
    if (folders.isEmpty()) {
        return {};
    }
    // With explicit folders findExecutable searches only those (adding .exe on Windows).
    return QStandardPaths::findExecutable(program, folders);
}

void _prepare_child(QProcess &process, const QString &resolved_program, const QStringList &arguments,
                    ChildWindow window)
{
    if (window == ChildWindow::Hidden) {
        platform::hide_child_window(process);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProgram(resolved_program);
    process.setArguments(arguments);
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
    _prepare_child(process, resolved, arguments, window);
    if (errors == ErrorChannel::MergedIntoOutput) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    }
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        run.status = OneShotRun::Status::StartFailed;
        run.error_text = process.errorString();
        return run;
    }
    if (!process.waitForFinished(timeout_ms)) {
        process.kill();
        process.waitForFinished(-1);
        run.status = OneShotRun::Status::TimedOut;
        run.error_text = QStringLiteral("Timed out: ") + program;
        return run;
    }
    run.status = OneShotRun::Status::Finished;
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standard_output = process.readAllStandardOutput();
    run.standard_error = process.readAllStandardError();
    return run;
}

}  // namespace velmora
