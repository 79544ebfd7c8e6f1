#pragma once

#include "platform/taskbarprogress.h"
#include "rows/rowservices.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace velmora {

class FileManager;
class PowerControl;
class PreviewMaker;
class ProbePool;
class WakeLock;

// The taskbar indicator and the finishing sound; system() gives the platform's own.
struct DesktopEffects
{
    std::function<void(quintptr window, int value, int total, TaskbarState state)> taskbar;
    std::function<void()> sound;

    static DesktopEffects system();
};

// Everything the window reaches outside the program, handed to it when it is built: the
// window program hands in the system's (ProgramServices), tests their recorders. Whoever
// builds the window keeps them alive until the window has gone. User-interface thread only.
struct WindowServices
{
    FileManager &file_manager;
    PowerControl &power;
    WakeLock &wake_lock;
    const DesktopEffects &effects;
    PreviewMaker &previews;
    ProbePool &probes;

    // The part the rows see.
    RowServices rows() const { return {file_manager, previews, probes}; }
};

// The window program's own services. Built once the QApplication exists and before the
// window, in the order of the members; freed in reverse once the window has gone: the preview
// maker stops its workers first (waiting at most 2 s for them), the probe pool waits for a
// probe still running (each ends at its limit), and the platform's services go last.
class ProgramServices final
{
public:
    ProgramServices();
    ProgramServices(const ProgramServices &) = delete;
    ProgramServices &operator=(const ProgramServices &) = delete;
    ~ProgramServices();

    WindowServices window() const;
    PreviewMaker &previews() const { return *_previews; }

private:
    std::unique_ptr<FileManager> _file_manager;
    std::unique_ptr<PowerControl> _power;
    std::unique_ptr<WakeLock> _wake_lock;
    DesktopEffects _effects;
    std::unique_ptr<ProbePool> _probes;
    std::unique_ptr<PreviewMaker> _previews;
};

}  // namespace velmora
