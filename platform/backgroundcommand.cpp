/*
 * Runs a looked-up program on a QProcess owned by the application and reports its outcome through
 * a callback from the event loop. A shared flag links the kill timer to the finished handler, so a
 * time-out reads as a time-out rather than as a crash. The report lambda drops the callback once
 * context is gone and schedules the process for deletion. A failed start, a crash, a non-zero exit
 * and a time-out each become a message for the user.
 */
#include "platform/backgroundcommand.h"

#include "platform/hiddenwindow.h"
#include "platform/programlookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace velmora::platform {

void run_command_in_background(const BackgroundCommand &command, QObject *context, CommandCallback done)
{
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application there is no event loop to report from, so done is never called.
    if (application == nullptr) {
        return;
    }
    // The guard turns null when context is destroyed, and that is how a report for a closed window
    // is dropped.
    const QPointer<QObject> receiver(context);
    const QString program = find_program(command.program, command.fallback_folders);
    if (program.isEmpty()) {
        // Reported from the event loop like every other outcome, never from inside the call.
        QTimer::singleShot(0, application, [receiver, done, name = command.program] {
            if (!receiver.isNull() && done) {
                done(false, name + QStringLiteral(" was not found."));
            }
        });
        return;
    }
    auto *process = new QProcess(application);
    process->setProgram(program);
    process->setArguments(command.arguments);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    hide_child_window(*process);
    auto timed_out = std::make_shared<bool>(false);
    auto report = [process, receiver, done](bool ok, const QString &error) {
        if (!receiver.isNull() && done) {
            done(ok, error);
        }
        process->deleteLater();
    };
    // Only a failed start is reported here; a child that did start ends through finished, which
    // reports every other case.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            report(false,
                   QStringLiteral("Cannot start ") + QDir::toNativeSeparators(process->program()) + QStringLiteral(": ")
                       + process->errorString());
        }
    });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [process, report, timed_out](int exit_code, QProcess::ExitStatus status) {
                         const QString name = QFileInfo(process->program()).fileName();
                         // Checked first because the kill below ends the child with CrashExit,
                         // which would otherwise read as an unexpected stop.
                         if (*timed_out) {
                             report(false, name + QStringLiteral(" did not finish in time."));
                         } else if (status != QProcess::NormalExit) {
                             report(false, name + QStringLiteral(" stopped unexpectedly."));
                         } else if (exit_code != 0) {
                             // Channels are merged, so this text holds standard error too.
                             const QString output = QString::fromLocal8Bit(process->readAll()).trimmed();
                             report(false,
                                    output.isEmpty() ? name + QStringLiteral(" ended with exit code ")
                                            + QString::number(exit_code) + QLatin1Char('.')
                                                     : output);
                         } else {
                             report(true, QString());
                         }
                     });
    // Parented to the process, so the timer goes with it once report has deleted the process, and
    // it cannot kill a child that already finished.
    QTimer::singleShot(command.timeout_ms, process, [process, timed_out] {
        *timed_out = true;
        process->kill();
    });
    process->start(QIODevice::ReadOnly);
}

}  // namespace velmora::platform
