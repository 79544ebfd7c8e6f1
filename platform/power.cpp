#include "platform/power.h"

#include "platform/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <atomic>
#include <memory>

namespace velmora {

namespace {

std::atomic<PowerControl *> g_test_power_control{nullptr};

}  // namespace

void request_power_action(PowerAction action, QObject *context, PowerCallback done)
{
    PowerControl *replacement = g_test_power_control.load();
    PowerControl &control = replacement != nullptr ? *replacement : platform::system_power_control();
    control.request(action, context, std::move(done));
}

void set_power_control_for_testing(PowerControl *control)
{
    g_test_power_control.store(control);
}

QString shutdown_notice_text(PowerPlatform system)
{
    if (system == PowerPlatform::Windows) {
        return QStringLiteral("PC will shutdown in 60s. Run 'shutdown /a' in CMD to cancel.");
    }
    return QStringLiteral("PC will shut down in 1 minute. Run 'shutdown -c' in a terminal to cancel.");
}

QString shutdown_notice_text()
{
#ifdef Q_OS_WIN
    return shutdown_notice_text(PowerPlatform::Windows);
#else
    return shutdown_notice_text(PowerPlatform::Linux);
#endif
}

namespace platform {

PowerCommand linux_power_command(PowerAction action)
{
    if (action == PowerAction::Sleep) {
        return {QStringLiteral("systemctl"), {QStringLiteral("suspend")}};
    }
    return {QStringLiteral("shutdown"), {QStringLiteral("-P"), QStringLiteral("+1")}};
}

QString find_in_absolute_folders(const QString &name, const QString &path_value, const QStringList &fallback_folders)
{
    QStringList folders = path_value.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders += fallback_folders;
    for (const QString &folder : qAsConst(folders)) {
        if (QDir::isRelativePath(folder)) {
            continue;
        }
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && candidate.isExecutable()) {
            return candidate.absoluteFilePath();
        }
    }
    return {};
}

void run_command_in_background(const QString &program, const QStringList &arguments, int timeout_ms,
                               QObject *context, PowerCallback done)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    // The process belongs to the application, so a closed window does not stop a command
    // it started; only the report is dropped when the context is gone.
    auto *process = new QProcess(application);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::MergedChannels);
    hide_child_window(*process);
    const QPointer<QObject> receiver(context);
    auto timed_out = std::make_shared<bool>(false);
    auto report = [process, receiver, done](bool ok, const QString &error) {
        if (!receiver.isNull() && done) {
            done(ok, error);
        }
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            report(false, QStringLiteral("Cannot start ") + QDir::toNativeSeparators(process->program())
                              + QStringLiteral(": ") + process->errorString());
        }
    });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [process, report, timed_out](int exit_code, QProcess::ExitStatus status) {
                         const QString name = QFileInfo(process->program()).fileName();
                         if (*timed_out) {
                             report(false, name + QStringLiteral(" did not finish in time."));
                         } else if (status != QProcess::NormalExit) {
                             report(false, name + QStringLiteral(" stopped unexpectedly."));
                         } else if (exit_code != 0) {
                             const QString output = QString::fromLocal8Bit(process->readAll()).trimmed();
                             report(false, output.isEmpty()
                                               ? name + QStringLiteral(" ended with exit code ")
                                                     + QString::number(exit_code) + QLatin1Char('.')
                                               : output);
                         } else {
                             report(true, QString());
                         }
                     });
    QTimer::singleShot(timeout_ms, process, [process, timed_out] {
        *timed_out = true;
        process->kill();
    });
    process->start();
}

}  // namespace platform

}  // namespace velmora
