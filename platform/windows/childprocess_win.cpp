#include "platform/childprocess.h"

#include "platform/windowsdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTextCodec>

#include <windows.h>

namespace velmora::platform {

ChildProcess::ChildProcess(QObject *parent)
    : QProcess(parent)
    , _parent_pid(QCoreApplication::applicationPid())
{
}

void ChildProcess::set_background(bool background)
{
    _background = background;
    if (!background) {
        return;
    }
    // Added to whatever else modifies the creation, such as the hidden console window.
    const CreateProcessArgumentModifier previous = createProcessArgumentsModifier();
    setCreateProcessArgumentsModifier([previous](QProcess::CreateProcessArguments *arguments) {
        if (previous) {
            previous(arguments);
        }
        arguments->flags |= BELOW_NORMAL_PRIORITY_CLASS;
    });
}

void ChildProcess::setupChildProcess()
{
}

void lower_current_thread_priority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

void hide_child_window(QProcess &process)
{
    const QProcess::CreateProcessArgumentModifier previous = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier([previous](QProcess::CreateProcessArguments *arguments) {
        if (previous) {
            previous(arguments);
        }
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_HIDE;
    });
}

QString graphics_controller_names()
{
    // Started by its full path: a bare "powershell" would be looked for in the working
    // directory first, which may be the folder of a file the user opened.
    const QString system_root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    const QString powershell =
        system_root + QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
    QProcess process;
    hide_child_window(process);
    process.setProgram(powershell);
    process.setArguments(powershell_video_controller_arguments());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    const QByteArray bytes = process.readAllStandardOutput();
    QTextCodec::ConverterState state;
    const QString names = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) {
        return {};
    }
    return names.toLower();
}

QString executable_file_name(const QString &base_name)
{
    return base_name + QStringLiteral(".exe");
}

}  // namespace velmora::platform
