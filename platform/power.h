#pragma once

#include "platform/backgroundcommand.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace velmora {

enum class PowerAction { Sleep, ShutDown };

// Receives the end of a power request on the user-interface thread: ok, or why it failed.
using PowerCallback = platform::CommandCallback;

// Puts the machine to sleep or schedules its shut-down. request() returns at once; the
// command runs in the background under a time limit and done is called once, later, on the
// context's thread and only while the context still exists.
class PowerControl
{
public:
    PowerControl() = default;
    PowerControl(const PowerControl &) = delete;
    PowerControl &operator=(const PowerControl &) = delete;
    virtual ~PowerControl() = default;

    virtual void request(PowerAction action, QObject *context, PowerCallback done) = 0;
};

enum class PowerPlatform { Windows, Linux };

// The notice shown once a shut-down is scheduled, saying how to cancel it on that system.
QString shutdown_notice_text(PowerPlatform system);
QString shutdown_notice_text();  // for the system this program runs on

namespace platform {

// The system's power control, one per OS; the window program owns it.
std::unique_ptr<PowerControl> make_system_power_control();

// The program name and arguments of a Linux power action: logind through systemctl for
// sleep, a power-off one minute ahead (so it can still be cancelled) for shut-down.
struct PowerCommand
{
    QString program;
    QStringList arguments;
};
PowerCommand linux_power_command(PowerAction action);

// How long a power command may run before it is stopped and reported as failed.
constexpr int POWER_COMMAND_TIMEOUT_MS = 30000;

}  // namespace platform

}  // namespace velmora
