#pragma once

#include "platform/filemanager.h"
#include "platform/power.h"
#include "platform/wakelock.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stand-ins for the platform layer's side effects. Each installs itself when made and puts the
// system's own back when destroyed, so a test that fails half-way leaves no dangling recorder
// behind; meanwhile it records what it was asked and the machine is left as it is. Use one of a
// kind at a time, on the user-interface thread.
namespace velmora::testing {

class RecordingFileManager final : public FileManager
{
public:
    RecordingFileManager();
    ~RecordingFileManager() override;

    void open_folder(const QString &folder) override;
    void reveal(const QString &file) override;
    void clear();

    QStringList calls;  // "open <folder>" and "reveal <file>", in the order asked
};

// Answers as the system's control does: success, later, on the context's thread and only while
// the context exists. With hold set it keeps the answer in held instead (the machine "sleeps"
// until the test calls it).
class RecordingPowerControl final : public PowerControl
{
public:
    RecordingPowerControl();
    ~RecordingPowerControl() override;

    void request(PowerAction action, QObject *context, PowerCallback done) override;
    void clear();

    QList<PowerAction> requested;
    bool hold = false;
    PowerCallback held;
};

class RecordingWakeLock final : public WakeLock
{
public:
    RecordingWakeLock();
    ~RecordingWakeLock() override;

    void acquire() override;
    void release() override;
    void clear();

    QString calls;  // '+' for each acquire, '-' for each release
};

}  // namespace velmora::testing
