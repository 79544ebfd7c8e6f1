#include "support/recorders.h"

#include <QTimer>

namespace velmora::testing {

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
