#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the engine starts outside programs: always by a full path and an argument vector,
// never through a shell, and never from the working directory.
namespace velmora {

enum class ChildWindow { Hidden, Shown };
enum class ErrorChannel { Separate, MergedIntoOutput };

// The full path a program name resolves to, or empty when there is none. A name holding a
// folder part is taken as it is (made absolute); a plain name is looked up only in the
// absolute folders of PATH, so a relative or empty PATH entry can never pick up a program
// from the working directory. On Windows only an .exe is accepted ("ffmpeg" finds
// ffmpeg.exe, never ffmpeg.bat or ffmpeg.cmd, which would run through cmd.exe).
QString _resolve_program(const QString &program);

struct OneShotRun
{
    enum class Status { Finished, NotFound, StartFailed, TimedOut };
    Status status = Status::NotFound;
    int exit_code = -1;  // -1 when the child crashed or never ran
    QByteArray standard_output;
    QByteArray standard_error;
    QString error_text;  // why it did not start or finish

    bool succeeded() const { return status == Status::Finished && exit_code == 0; }
};

// Runs a short command to its end and collects its output. The caller blocks; a child that
// is still running after timeout_ms is killed, so a probe can never hang a job for good.
OneShotRun _run_one_shot(const QString &program, const QStringList &arguments, ChildWindow window,
                         ErrorChannel errors = ErrorChannel::Separate, int timeout_ms = 120000);

}  // namespace velmora
