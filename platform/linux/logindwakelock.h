#pragma once

#include "platform/wakelock.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <memory>

namespace velmora::platform {

// logind's sleep inhibitor: Inhibit("sleep", ...) on org.freedesktop.login1, held for as long
// as the returned file descriptor stays open. Asked without waiting; a release that comes
// before the answer closes the descriptor as soon as it arrives. A bus that is missing or
// refuses is ignored.
class LogindWakeLock final : public WakeLock
{
public:
    explicit LogindWakeLock(const QDBusConnection &bus);

    void acquire() override;
    void release() override;

    // True while an inhibitor descriptor is held.
    bool holds_inhibitor() const;

private:
    // Shared with a call still in flight, which may answer after this lock is gone.
    struct State
    {
        bool wanted = false;
        bool pending = false;
        QDBusUnixFileDescriptor inhibitor;
    };

    QDBusConnection _bus;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace velmora::platform
