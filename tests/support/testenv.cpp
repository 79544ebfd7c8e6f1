#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velmora::testing {

void isolateSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    // QSettings' native location on Linux is XDG_CONFIG_HOME; a private one per process keeps
    // parallel test runs from seeing each other's keys.
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome.path());
    clearSettings();
}

void clearSettings()
{
    QSettings store(QStringLiteral("Dravik"), QStringLiteral("Velmora"));
    store.clear();
    store.sync();
}

int runTool(const QString &program, const QStringList &arguments, QString *errorOutput)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        return -1;
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errorOutput != nullptr) {
        *errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool makeWithFfmpeg(const QStringList &arguments)
{
    const QStringList full = QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                         QStringLiteral("error"), QStringLiteral("-y")}
                             + arguments;
    return runTool(QStringLiteral("ffmpeg"), full) == 0;
}

}  // namespace velmora::testing
