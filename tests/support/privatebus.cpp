/*
 * Runs a private dbus-daemon for a test. start writes a session-bus configuration into the
 * object's temporary folder, listening on a socket in that folder, launches the daemon with it and
 * takes the first line it prints as the bus address. stop, which the destructor also calls, kills
 * the daemon and waits for it to end.
 */
#include "support/privatebus.h"

#include <QFile>
#include <QStandardPaths>

namespace velmora::testing {

namespace {

QString daemon_program()
{
    // Empty when dbus-daemon is not on the PATH, which makes available() false.
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
}

}  // namespace

PrivateBus::~PrivateBus()
{
    stop();
}

bool PrivateBus::available()
{
    return !daemon_program().isEmpty();
}

bool PrivateBus::start()
{
    const QString config = _folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!available() || !file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Qt's connection needs the eavesdrop allowances to come up.
    file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir="
               + QFile::encodeName(_folder.path())
               + "</listen><auth>EXTERNAL</auth>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    file.close();
    // --nofork keeps the daemon a child that QProcess can kill; --print-address=1 writes the
    // address to standard output.
    _daemon.start(
        daemon_program(),
        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // Gives the daemon 10 s to print its address before start reports failure.
    if (!_daemon.waitForStarted() || !_daemon.waitForReadyRead(10000)) {
        return false;
    }
    // The trim drops the line's newline; an empty address counts as failure.
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    return !_address.isEmpty();
}

void PrivateBus::stop()
{
    // Makes stop a no-op before start or when called twice, as when the destructor follows an
    // explicit stop.
    if (_daemon.state() != QProcess::NotRunning) {
        _daemon.kill();
        _daemon.waitForFinished();
    }
}

}  // namespace velmora::testing
