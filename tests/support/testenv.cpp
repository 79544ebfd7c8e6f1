#include "support/testenv.h"

#include "settings/core/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velmora::testing {

namespace {

QTemporaryDir &settingsFolder()
{
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

void isolateSettings()
{
    // Test mode also makes the store choose a file of its own where its usual place is the
    // registry, which clearSettings below would otherwise wipe.
    QStandardPaths::setTestModeEnabled(true);
    // A private folder per process keeps parallel test runs from seeing each other's keys.
    // XDG_CONFIG_HOME is where a program started by the test (velmora-cli) finds them too.
    const QString folder = settingsFolder().path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    clearSettings();
}

QString isolatedSettingsFolder()
{
    return settingsFolder().path();
}

void clearSettings()
{
    QSettings store = SettingsStore::open_store();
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
