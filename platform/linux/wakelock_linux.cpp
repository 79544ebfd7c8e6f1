/*
 * Keeps the machine from sleeping during conversions by asking logind on the system bus for a
 * sleep inhibitor, which is held as a file descriptor. acquire() sends the request asynchronously
 * and the reply fills the shared State; release() drops the descriptor. The reply handler sees
 * State only through a weak pointer, so a reply arriving after the lock is gone is ignored.
 */
#include "platform/linux/logindwakelock.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace velmora::platform {

namespace {

// How long the Inhibit call may wait before its reply comes back as an error.
constexpr int LOGIND_TIMEOUT_MS = 5000;

// The program builds its wake lock at start-up; the system bus is connected to only when a
// run first asks for the lock, so a start without jobs never touches it.
class SystemBusWakeLock final : public WakeLock
{
public:
    void acquire() override
    {
        if (!_lock) {
            _lock = std::make_unique<LogindWakeLock>(QDBusConnection::systemBus());
        }
        _lock->acquire();
    }

    void release() override
    {
        if (_lock) {
            _lock->release();
        }
    }

private:
    std::unique_ptr<LogindWakeLock> _lock;
};

}  // namespace

LogindWakeLock::LogindWakeLock(const QDBusConnection &bus)
    : _bus(bus)
{
}

bool LogindWakeLock::holds_inhibitor() const
{
    return _state->inhibitor.isValid();
}

void LogindWakeLock::acquire()
{
    _state->wanted = true;
    QCoreApplication *application = QCoreApplication::instance();
    // A pending call or a held descriptor makes this a no-op, though wanted is set anyway, so a
    // pending reply is kept. Without an application object or a connected bus nothing could
    // deliver the reply.
    if (_state->pending || _state->inhibitor.isValid() || application == nullptr || !_bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Velmora") << QStringLiteral("Converting files")
         << QStringLiteral("block");
    _state->pending = true;
    // The watcher is parented to the application, so it outlives this object if the reply comes
    // late.
    auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call, LOGIND_TIMEOUT_MS), application);
    const std::weak_ptr<State> weak_state = _state;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, application,
                     [weak_state](QDBusPendingCallWatcher *finished) {
                         finished->deleteLater();
                         const std::shared_ptr<State> state = weak_state.lock();
                         if (!state) {
                             return;  // the descriptor, if any, closes with the reply
                         }
                         state->pending = false;
                         const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
                         // A release() while the call was pending cleared wanted, so the late
                         // descriptor is not stored and closes with the reply.
                         if (state->wanted && !reply.isError()) {
                             state->inhibitor = reply.value();
                         }
                     });
}

void LogindWakeLock::release()
{
    _state->wanted = false;
    _state->inhibitor = QDBusUnixFileDescriptor();  // closing the descriptor ends the inhibition
}

std::unique_ptr<WakeLock> make_system_wake_lock()
{
    return std::make_unique<SystemBusWakeLock>();
}

}  // namespace velmora::platform
