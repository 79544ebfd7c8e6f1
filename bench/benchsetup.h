#pragma once

#include "app/services.h"

#include <QString>
#include <QTemporaryDir>

namespace velmora {
class ConverterUI;
}

namespace velmora::bench {

// A benchmark's own settings and runtime folders, never the user's: the window starts from
// defaults, as velmora-cli does. Made before the application object (the folders are read
// from the environment at its start); apply() once the application exists.
class PrivateSettings final
{
public:
    PrivateSettings();
    void apply() const;

private:
    QTemporaryDir _config;
    QTemporaryDir _runtime;
};

// Stores what a measured run needs: the output folder (made first: the window takes a stored
// folder only when it exists), "Do nothing" when finished, and no sound.
void store_run_settings(const QString &output_dir);

// The window program's services with the taskbar and sound effects replaced by no-ops.
class QuietServices final
{
public:
    QuietServices();

    WindowServices window() const;
    PreviewMaker &previews() const;

private:
    ProgramServices _program;
    DesktopEffects _quiet;
};

// Shows the window (built on QuietServices). False, with a message on standard error, when it
// did not take the stored output folder.
bool show_quiet_window(ConverterUI &window, const QString &output_dir);

}  // namespace velmora::bench
