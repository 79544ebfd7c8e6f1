/*
 * Gives the shut-down notice for each system and the Linux command line for each power action.
 */
#include "platform/power.h"

namespace velmora {

QString shutdown_notice_text(PowerPlatform system)
{
    if (system == PowerPlatform::Windows) {
        return QStringLiteral("PC will shutdown in 60s. Run 'shutdown /a' in CMD to cancel.");
    }
    return QStringLiteral("PC will shut down in 1 minute. Run 'shutdown -c' in a terminal to cancel.");
}

// The notice is chosen at compile time from the system being built for.
QString shutdown_notice_text()
{
#ifdef Q_OS_WIN
    return shutdown_notice_text(PowerPlatform::Windows);
#else
    return shutdown_notice_text(PowerPlatform::Linux);
#endif
}

namespace platform {

PowerCommand linux_power_command(PowerAction action)
{
    if (action == PowerAction::Sleep) {
        return {QStringLiteral("systemctl"), {QStringLiteral("suspend")}};
    }
    // Any action except Sleep lands here: -P +1 powers off one minute from now, which shutdown -c
    // can still cancel.
    return {QStringLiteral("shutdown"), {QStringLiteral("-P"), QStringLiteral("+1")}};
}

}  // namespace platform

}  // namespace velmora
