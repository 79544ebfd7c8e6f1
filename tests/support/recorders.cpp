/*
 * Test recorders that log each request in their public fields and answer without touching the
 * machine. The file manager reports "not shown" only when cannot_show is set. The power control
 * answers success from the event loop, or keeps the callback in held when hold is set. Each
 * clear() resets both the log and the switches.
 */
#include "support/recorders.h"

#include <QFileInfo>
#include <QTimer>

namespace velmora::testing {

void RecordingFileManager::open_folder(const QString &folder, QObject *context, FolderNotShown not_shown)
{
    calls << QStringLiteral("open ") + folder;
    if (cannot_show) {
        // Reports the very folder asked for as not shown.
        tell_not_shown(context, not_shown, folder);
    }
}

void RecordingFileManager::reveal(const QString &file, QObject *context, FolderNotShown not_shown)
{
    calls << QStringLiteral("reveal ") + file;
    if (cannot_show) {
        // Reports the revealed file's folder, for example "/a" for "/a/clip.mp4".
        tell_not_shown(context, not_shown, QFileInfo(file).absolutePath());
    }
}

void RecordingFileManager::clear()
{
    calls.clear();
    cannot_show = false;
}

void RecordingPowerControl::request(PowerAction action, QObject *context, PowerCallback done)
{
    requested << action;
    // Without a callback there is nothing to answer, but the request is still recorded.
    if (!done) {
        return;
    }
    if (hold) {
        held = std::move(done);
        return;
    }
    // A zero timer with a context runs once control returns to the event loop, and Qt drops it if
    // the context is destroyed first.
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
