#include "platform/power.h"

#include <atomic>

namespace velmora {

namespace {

std::atomic<PowerControl *> g_test_power_control{nullptr};

}  // namespace

void request_power_action(PowerAction action, QObject *context, PowerCallback done)
{
    PowerControl *replacement = g_test_power_control.load();
    PowerControl &control = replacement != nullptr ? *replacement : platform::system_power_control();
    control.request(action, context, std::move(done));
}

void set_power_control_for_testing(PowerControl *control)
{
    g_test_power_control.store(control);
}

QString shutdown_notice_text(PowerPlatform system)
{
    if (system == PowerPlatform::Windows) {
        return QStringLiteral("PC will shutdown in 60s. Run 'shutdown /a' in CMD to cancel.");
    }
    return QStringLiteral("PC will shut down in 1 minute. Run 'shutdown -c' in a terminal to cancel.");
}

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
    return {QStringLiteral("shutdown"), {QStringLiteral("-P"), QStringLiteral("+1")}};
}

}  // namespace platform

}  // namespace velmora
