#pragma once

#include <functional>

namespace velmora {

class ConverterUI;

// The window program once its QApplication exists: hands the command line's paths to a copy
// already running, or builds the system's services (ProgramServices, app/services.h) and
// shows the window on them with the paths, keeping its list in the user's data folder
// (ListSession, app/listsession.h); follows the requests to stop; runs the event
// loop, and then waits for the jobs of a window closed during a batch before it frees the
// window and then the services. `shown` runs once the window is shown (a test program starts
// a batch there). Returns the exit code.
int run_window_program(const std::function<void(ConverterUI &window)> &shown = {});

}  // namespace velmora
