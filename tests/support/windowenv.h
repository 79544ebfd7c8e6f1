#pragma once

#include "app/services.h"
#include "rows/optionsprobe.h"
#include "rows/previewmaker.h"
#include "support/recorders.h"

#include <QList>
#include <QString>

namespace velmora::testing {

// Makes a test process safe for building the window, for the whole run: the settings isolated
// (isolateSettings), the discrete-GPU question answered "none" at once (the settings page asks
// it, the real probe starts FFmpeg, and the machine running the tests is not the question), and
// XDG_RUNTIME_DIR pointed at a private folder, so the window's single-instance socket never
// lands in the user's runtime folder nor meets another test's window, and XDG_DATA_HOME at
// one inside it, where a window program the test starts keeps its list. Programs the test
// starts inherit these folders. Call first thing in initTestCase(); false when the runtime folder could
// not be made.
bool isolateWindow();

// The private folder isolateWindow points XDG_RUNTIME_DIR at.
QString isolatedRuntimeFolder();
// Where a window program started by the test keeps its list (its AppDataLocation).
QString isolatedProgramDataFolder();

// An empty store with English chosen, so texts compare against the English words whatever the
// machine's language. Call in init().
void resetWindowSettings();

// A window's services for a test: recorders in place of the file manager, the power control,
// the wake lock and the desktop effects (taskbar states and sounds are counted), and a preview
// maker and a probe pool of the test's own. Build the window on it:
//
//     testing::RecordedServices services;
//     ConverterUI window(services.window());
//
// It must outlive every window built on it: declare it first, or make it a member of the test
// object, which then shares its maker between its windows as the program does.
class RecordedServices final
{
public:
    RecordedServices();
    RecordedServices(const RecordedServices &) = delete;
    RecordedServices &operator=(const RecordedServices &) = delete;
    ~RecordedServices();

    WindowServices window();
    RowServices rows();
    // Forgets everything recorded so far.
    void clear();

    RecordingFileManager files;
    RecordingPowerControl power;
    RecordingWakeLock wake_lock;
    QList<TaskbarState> taskbar;  // the states the taskbar indicator was set to, in order
    int sounds = 0;
    ProbePool probes;
    PreviewMaker previews;

private:
    DesktopEffects _effects;  // records into taskbar and sounds
};

}  // namespace velmora::testing
