#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The engine's short questions to outside programs (a media probe, the encoder list, a test
// encode): started by a full path and an argument vector, never through a shell, and never
// from the working directory.
namespace velmora {

enum class ChildWindow { Hidden, Shown };
enum class ErrorChannel { Separate, MergedIntoOutput };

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

// Runs a short command to its end and collects its output; program is a full path or a name
// found by platform::find_program. The caller blocks; a child that is still running after
// timeout_ms is killed, so a probe can never hang a job for good.
OneShotRun run_one_shot(const QString &program, const QStringList &arguments, ChildWindow window,
                        ErrorChannel errors = ErrorChannel::Separate, int timeout_ms = 120000);

}  // namespace velmora
