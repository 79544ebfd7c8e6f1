#pragma once

#include <QProcess>
#include <QString>

namespace velmora::platform {

// The process object every outside program is started with. On Linux the child is killed
// (SIGKILL) as soon as the thread that started it ends, so a program stopped outright (kill -9,
// a crash) leaves no FFmpeg running on an endless input; the starting thread must therefore
// wait for its child, as every caller does. On Windows it is a plain QProcess.
class ChildProcess final : public QProcess
{
public:
    explicit ChildProcess(QObject *parent = nullptr);

    // Starts the child at a lower scheduling priority (nice 10; below normal on Windows):
    // for work nobody waits on (a thumbnail), which then mostly gives way to conversions.
    // Not the lowest: a frame grab has a time limit, and on a busy machine it must still
    // finish within it. Call before start.
    void set_background(bool background);

protected:
    // Runs in the child between fork and exec.
    void setupChildProcess() override;

private:
    qint64 _parent_pid;  // the starting process, read in the child
    bool _background = false;
};

// Lowers the calling thread's scheduling priority a little (nice +5 on Linux; below normal on
// Windows). The window's workers call it once, so that the conversions they run give way to
// the user-interface thread when the processors are busy: on Linux the FFmpeg children a
// thread starts inherit its priority. velmora-cli, which has no window, does not call it.
void lower_current_thread_priority();

// Keeps a console program started from the window from flashing a console window on screen:
// on Windows the child gets STARTF_USESHOWWINDOW with a show state of 0; elsewhere nothing.
// Call before QProcess::start.
void hide_child_window(QProcess &process);

// The names of the machine's graphics controllers, lower-cased, one per line; empty when they
// cannot be read. Windows asks PowerShell for Win32_VideoController; Linux reads the PCI
// display controllers from /sys and names them by vendor. Blocks while it runs.
QString graphics_controller_names();

// A program's file name on this system: "ffmpeg.exe" on Windows, "ffmpeg" elsewhere.
QString executable_file_name(const QString &base_name);

}  // namespace velmora::platform
