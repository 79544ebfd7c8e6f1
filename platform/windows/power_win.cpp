/*
 * Carries out power requests on Windows. Shutting down starts shutdown.exe from the system folder
 * with a 60-second delay through run_command_in_background. Any other action puts the machine to
 * sleep on a separate QThread and reports back when that thread finishes. The callback receives a
 * success flag and the system's error text, and it is skipped if the context object has been
 * destroyed in the meantime.
 */
#include "platform/power.h"

#include "platform/windows/core/powercore.h"
#include "platform/windows/errortext.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>

namespace velmora::platform {

namespace {

QString system_folder()
{
    const QString folder = QString::fromStdWString(wincore::system_folder());
    // An empty answer from the core falls back to a fixed folder, so the command path never starts
    // with a bare backslash.
    return folder.isEmpty() ? QStringLiteral("C:\\Windows\\System32") : folder;
}

class WindowsPowerControl final : public PowerControl
{
public:
    void request(PowerAction action, QObject *context, PowerCallback done) override
    {
        // Every action other than ShutDown is treated as sleep.
        if (action == PowerAction::ShutDown) {
            run_command_in_background({system_folder() + QStringLiteral("\\shutdown.exe"),
                                       {QStringLiteral("/s"), QStringLiteral("/t"), QStringLiteral("60")},
                                       POWER_COMMAND_TIMEOUT_MS,
                                       {}},
                                      context, std::move(done));
            return;
        }
        // Sleep returns only once the machine wakes again, so it runs on a thread of its own.
        auto outcome = std::make_shared<QString>();
        QThread *thread = QThread::create([outcome] {
            const DWORD error = wincore::sleep_machine();
            if (error != ERROR_SUCCESS) {
                *outcome = system_error_text(error);
            }
        });
        // Held as a QPointer so that, if the context is destroyed while the machine sleeps, done
        // is skipped instead of being called for a dead object.
        const QPointer<QObject> receiver(context);
        QObject::connect(thread, &QThread::finished, thread, [thread, receiver, outcome, done] {
            if (!receiver.isNull() && done) {
                done(outcome->isEmpty(), *outcome);
            }
            // The thread object is freed once it has finished, whether or not done ran.
            thread->deleteLater();
        });
        thread->start();
    }
};

}  // namespace

std::unique_ptr<PowerControl> make_system_power_control()
{
    return std::make_unique<WindowsPowerControl>();
}

}  // namespace velmora::platform
