/*
 * Resolves a program, runs it with the chosen window and output channels, and waits up to
 * timeout_ms for it to end. The outcome goes into a OneShotRun: status, exit code and both
 * captured outputs.
 */
#include "engine/av/oneshotrun.h"

#include "platform/childprocess.h"
#include "platform/programlookup.h"

namespace velmora {

OneShotRun run_one_shot(const QString &program, const QStringList &arguments, ChildWindow window, ErrorChannel errors,
                        int timeout_ms)
{
    OneShotRun run;
    const QString resolved = platform::find_program(program);
    if (resolved.isEmpty()) {
        // The not-found text names the program as it was given, not a resolved path.
        run.status = OneShotRun::Status::NotFound;
        run.error_text = QStringLiteral("No such file or directory: ") + program;
        return run;
    }
    platform::ChildProcess process;
    process.set_hidden_window(window == ChildWindow::Hidden);
    process.set_merged_output(errors == ErrorChannel::MergedIntoOutput);
    if (!process.start(resolved, arguments)) {
        run.status = OneShotRun::Status::StartFailed;
        run.error_text = process.error_string();
        return run;
    }
    // On a timeout the child is killed and then waited on without a limit (-1) so it is reaped.
    // Its output is not collected.
    if (!process.wait_for_finished(timeout_ms)) {
        process.kill();
        process.wait_for_finished(-1);
        run.status = OneShotRun::Status::TimedOut;
        run.error_text = QStringLiteral("Timed out: ") + program;
        return run;
    }
    run.status = OneShotRun::Status::Finished;
    // A crash is recorded as -1, so succeeded() is false for it.
    run.exit_code = process.crashed() ? -1 : process.exit_code();
    run.standard_output = process.take_standard_output();
    run.standard_error = process.take_standard_error();
    return run;
}

}  // namespace velmora
