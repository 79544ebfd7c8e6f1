#pragma once

class QProcess;

namespace velmora::platform {

// Keeps a console program run on a QProcess (one the event loop watches) from flashing a
// console window on screen (Windows: STARTF_USESHOWWINDOW with a show state of 0); nothing
// elsewhere. Call before start. A ChildProcess asks for the same with set_hidden_window.
void hide_child_window(QProcess &process);

}  // namespace velmora::platform
