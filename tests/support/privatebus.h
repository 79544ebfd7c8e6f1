#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmora::testing {

// A D-Bus session bus of the test's own: a dbus-daemon listening in a temporary folder that
// activates no service, so nothing real on the machine can answer. Stopped when destroyed.
class PrivateBus final
{
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    static bool available();  // dbus-daemon is installed
    // Starts the daemon and reads its address; false when it did not come up.
    bool start();
    void stop();
    QString address() const { return _address; }
    // A path inside the bus's own folder (a socket that does not exist, for instance).
    QString file_path(const QString &name) const { return _folder.filePath(name); }

private:
    QTemporaryDir _folder;
    QProcess _daemon;
    QString _address;
};

}  // namespace velmora::testing
