#include "platform/power.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace velmora::platform {

namespace {

// Debian keeps shutdown in /usr/sbin, which an ordinary user's PATH often lacks.
const QStringList SYSTEM_PROGRAM_FOLDERS{QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                         QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};

class LogindPowerControl final : public PowerControl
{
public:
    void request(PowerAction action, QObject *context, PowerCallback done) override
    {
        const PowerCommand command = linux_power_command(action);
        const QString program = find_in_absolute_folders(
            command.program, QString::fromLocal8Bit(qgetenv("PATH")), SYSTEM_PROGRAM_FOLDERS);
        if (program.isEmpty()) {
            // Reported from the event loop like every other outcome, never from inside request().
            const QPointer<QObject> receiver(context);
            QTimer::singleShot(0, context, [receiver, done, name = command.program] {
                if (!receiver.isNull() && done) {
                    done(false, name + QStringLiteral(" was not found."));
                }
            });
            return;
        }
        run_command_in_background(program, command.arguments, POWER_COMMAND_TIMEOUT_MS, context, std::move(done));
    }
};

}  // namespace

PowerControl &system_power_control()
{
    static LogindPowerControl control;
    return control;
}

}  // namespace velmora::platform
