#include "support/testenv.h"

#include "settingsstore/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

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
    const QStringList full = QStringList {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                          QStringLiteral("error"), QStringLiteral("-y")}
        + arguments;
    return runTool(QStringLiteral("ffmpeg"), full) == 0;
}

QByteArray jpegWithOrientation(const QByteArray &jpeg, quint16 orientation)
{
    // Big-endian TIFF header; one directory of one entry: tag 0x0112, SHORT, count 1.
    QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 26);
    qToBigEndian<quint16>(orientation, tiff.data() + 18);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1\0\0", 4);
    qToBigEndian<quint16>(static_cast<quint16>(payload.size() + 2), segment.data() + 2);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

QList<qint64> childPids(const QString &pid_file)
{
    QFile file(pid_file);
    QList<qint64> pids;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty()) {
                pids << line.toLongLong();
            }
        }
    }
    return pids;
}

bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const int name_end = text.lastIndexOf(')');
    return name_end > 0 && text.mid(name_end + 2, 1) != "Z";
}

}  // namespace velmora::testing
