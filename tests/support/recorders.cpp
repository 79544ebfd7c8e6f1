#include "support/recorders.h"

#include <QTimer>

namespace velmora::testing {

RecordingFileManager::RecordingFileManager()
{
    set_file_manager_for_testing(this);
}

RecordingFileManager::~RecordingFileManager()
{
    set_file_manager_for_testing(nullptr);
}

void RecordingFileManager::open_folder(const QString &folder)
{
    calls << QStringLiteral("open ") + folder;
}

void RecordingFileManager::reveal(const QString &file)
{
    calls << QStringLiteral("reveal ") + file;
}

void RecordingFileManager::clear()
{
    calls.clear();
}

RecordingPowerControl::RecordingPowerControl()
{
    set_power_control_for_testing(this);
}

RecordingPowerControl::~RecordingPowerControl()
{
    set_power_control_for_testing(nullptr);
}

void RecordingPowerControl::request(PowerAction action, QObject *context, PowerCallback done)
{
    requested << action;
    if (!done) {
        return;
    }
    if (hold) {
        held = std::move(done);
        return;
    }
    QTimer::singleShot(0, context, [done = std::move(done)] { done(true, QString()); });
}

void RecordingPowerControl::clear()
{
    requested.clear();
    hold = false;
    held = nullptr;
}

RecordingWakeLock::RecordingWakeLock()
{
    set_wake_lock_for_testing(this);
}

RecordingWakeLock::~RecordingWakeLock()
{
    set_wake_lock_for_testing(nullptr);
}

void RecordingWakeLock::acquire()
{
    calls += QLatin1Char('+');
}

void RecordingWakeLock::release()
{
    calls += QLatin1Char('-');
}

void RecordingWakeLock::clear()
{
    calls.clear();
}

}  // namespace velmora::testing
