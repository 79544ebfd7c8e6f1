#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::platform {

// One outside program, started by its full path with an argument vector (never through a
// shell) and run to its end by the thread that started it: every call blocks that thread, and
// nothing here touches an event loop. Standard input is the null device: FFmpeg reads keyboard
// commands from a terminal and would otherwise take velmora-cli's keystrokes.
//
// On Linux the child is started with vfork, not fork: a fork copies the page tables of the
// whole window, and every page the window writes afterwards faults once more, which on a long
// batch costs the user-interface thread more than its own work. The child is killed (SIGKILL)
// as soon as the thread that started it ends, so a program stopped outright (kill -9, a crash)
// leaves no FFmpeg running on an endless input; the starting thread must therefore wait for
// its child, as every caller does. On Windows it runs on a QProcess, started suspended and let
// go only once it is inside a job object of its own, nested in one job of the whole program:
// kill() ends the child's job, so a process the child started (FFmpeg behind a launcher shim)
// ends with it, and the program's job ends every child when this process ends, however it
// ends. A child that crashes there ends at once instead of waiting in an error dialog.
class ChildProcess final
{
public:
    // Where one of the child's output streams goes.
    enum class Stream {
        Capture,  // into a buffer read with take_standard_output / take_standard_error
        Discard,  // the null device
        Inherit,  // the parent's own stream
    };

    ChildProcess();
    // A child still running is killed and reaped, waiting at most 10 s for it to end.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The settings below apply to the next start.

    // Starts the child at a lower scheduling priority (nice 10; below normal on Windows):
    // for work nobody waits on (a thumbnail), which then mostly gives way to conversions.
    // Not the lowest: a frame grab has a time limit, and on a busy machine it must still
    // finish within it.
    void set_background(bool background) { _settings.background = background; }
    // Keeps a console program started from the window from flashing a console window on
    // screen (Windows: STARTF_USESHOWWINDOW with a show state of 0); nothing elsewhere.
    void set_hidden_window(bool hidden) { _settings.hidden_window = hidden; }
    void set_standard_output(Stream stream) { _settings.output = stream; }
    void set_standard_error(Stream stream) { _settings.error = stream; }
    // Standard error goes into the standard output's buffer, in the order written.
    void set_merged_output(bool merged) { _settings.merged = merged; }

    // Starts program, which must be a full path (find_program in platform/programlookup.h
    // gives one). False, with error_string() saying why, when the program could not be
    // started; the process is then not running.
    bool start(const QString &program, const QStringList &arguments);
    QString error_string() const;

    // Waits up to timeout_ms (-1: no limit) until output arrives or the child ends, keeping
    // what it read. True when something new was read or the child has ended.
    bool wait_for_output(int timeout_ms);
    // Waits up to timeout_ms (-1: no limit) for the child to end, collecting its output
    // meanwhile. True when it has ended, and then every byte it wrote has been read.
    bool wait_for_finished(int timeout_ms);
    bool running() const;
    // Kills the child (SIGKILL; on Windows its job, with whatever it started); wait_for_finished
    // then reaps it.
    void kill();

    // The output collected since the last call.
    QByteArray take_standard_output();
    QByteArray take_standard_error();

    // After the end: whether the child ended by a signal or a crash, and its exit code
    // otherwise.
    bool crashed() const;
    int exit_code() const;

    struct Impl;

private:
    struct Settings
    {
        bool background = false;
        bool hidden_window = false;
        Stream output = Stream::Capture;
        Stream error = Stream::Capture;
        bool merged = false;
    };

    Settings _settings;
    std::unique_ptr<Impl> _impl;
};

}  // namespace velmora::platform
