#pragma once

#include "platform/filemanager.h"
#include "platform/power.h"
#include "platform/wakelock.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stand-ins for the platform layer's side effects, handed to the code under test in place of
// the system's: each records what it was asked and leaves the machine as it is. On the
// user-interface thread only. RecordedRowServices (rowenv.h) and RecordedServices
// (windowenv.h) bundle them for rows and windows.
namespace velmora::testing {

// With cannot_show set it answers as a machine without a file manager does: the folder (a
// revealed file's folder) could not be shown, later, while the context exists.
class RecordingFileManager final : public FileManager
{
public:
    void open_folder(const QString &folder, QObject *context, FolderNotShown not_shown) override;
    void reveal(const QString &file, QObject *context, FolderNotShown not_shown) override;
    void clear();

    QStringList calls;  // "open <folder>" and "reveal <file>", in the order asked
    bool cannot_show = false;
};

// Answers as the system's control does: success, later, on the context's thread and only while
// the context exists. With hold set it keeps the answer in held instead (the machine "sleeps"
// until the test calls it).
class RecordingPowerControl final : public PowerControl
{
public:
    void request(PowerAction action, QObject *context, PowerCallback done) override;
    void clear();

    QList<PowerAction> requested;
    bool hold = false;
    PowerCallback held;
};

class RecordingWakeLock final : public WakeLock
{
public:
    void acquire() override;
    void release() override;
    void clear();

    QString calls;  // '+' for each acquire, '-' for each release
};

}  // namespace velmora::testing
