#include "platform/graphicscontrollers.h"

#include "platform/hiddenwindow.h"
#include "platform/windowsdata.h"

#include <QProcess>
#include <QTextCodec>

namespace velmora::platform {

QString graphics_controller_names()
{
    // Started by its full path: a bare "powershell" would be looked for in the working
    // directory first, which may be the folder of a file the user opened.
    const QString system_root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    const QString powershell = system_root + QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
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

}  // namespace velmora::platform
