/*
 * Carries out a power action by running the program and arguments that linux_power_command gives
 * for it in the background. The run is limited to POWER_COMMAND_TIMEOUT_MS and also given the
 * system program folders. The result goes to done, tied to context.
 */
#include "platform/power.h"

#include <memory>
#include <utility>

namespace velmora::platform {

namespace {

// Debian keeps shutdown in /usr/sbin, which an ordinary user's PATH often lacks.
const QStringList SYSTEM_PROGRAM_FOLDERS {QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                          QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};

class LogindPowerControl final : public PowerControl
{
public:
    void request(PowerAction action, QObject *context, PowerCallback done) override
    {
        const PowerCommand command = linux_power_command(action);
        run_command_in_background(
            {command.program, command.arguments, POWER_COMMAND_TIMEOUT_MS, SYSTEM_PROGRAM_FOLDERS}, context,
            std::move(done));
    }
};

}  // namespace

std::unique_ptr<PowerControl> make_system_power_control()
{
    return std::make_unique<LogindPowerControl>();
}

}  // namespace velmora::platform
