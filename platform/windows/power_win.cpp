#include "platform/power.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <windows.h>
#include <powrprof.h>

#include <memory>

namespace velmora::platform {

namespace {

QString system_folder()
{
    wchar_t buffer[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return QStringLiteral("C:\\Windows\\System32");
    }
    return QString::fromWCharArray(buffer, static_cast<int>(length));
}

// SetSuspendState needs the shut-down privilege switched on in the process's token.
bool enable_shutdown_privilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    bool enabled = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)
        && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) && GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return enabled;
}

QString last_error_text(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed()
                              : QStringLiteral("error ") + QString::number(code);
    LocalFree(buffer);
    return text;
}

class WindowsPowerControl final : public PowerControl
{
public:
    void request(PowerAction action, QObject *context, PowerCallback done) override
    {
        if (action == PowerAction::ShutDown) {
            run_command_in_background({system_folder() + QStringLiteral("\\shutdown.exe"),
                                       {QStringLiteral("/s"), QStringLiteral("/t"), QStringLiteral("60")},
                                       POWER_COMMAND_TIMEOUT_MS,
                                       {}},
                                      context, std::move(done));
            return;
        }
        // Sleep (not hibernation: the first argument is FALSE). SetSuspendState returns only
        // once the machine wakes again, so it runs on a thread of its own.
        auto outcome = std::make_shared<QString>();
        QThread *thread = QThread::create([outcome] {
            enable_shutdown_privilege();
            if (!SetSuspendState(FALSE, FALSE, FALSE)) {
                *outcome = last_error_text(GetLastError());
            }
        });
        const QPointer<QObject> receiver(context);
        QObject::connect(thread, &QThread::finished, thread, [thread, receiver, outcome, done] {
            if (!receiver.isNull() && done) {
                done(outcome->isEmpty(), *outcome);
            }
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
