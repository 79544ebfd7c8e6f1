#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clirequest.h"
#include "cli/jobpool.h"
#include "platform/interrupt.h"
#include "platform/terminal.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Qt's own notices (a missing XDG_RUNTIME_DIR, font fallbacks) are not errors of the job; the
// tool's standard error is kept for real errors, which it writes itself.
void keep_only_critical_messages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    }
}

// --files-from: a file, or standard input for "-".
std::optional<QByteArray> read_file_list(const QString &source, QString *error)
{
    QFile file;
    const bool opened = source == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                     : (file.setFileName(source), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

void on_interrupt()
{
    velmora::cli::interrupt_running_pool();
}

}  // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(keep_only_critical_messages);
    // Every line the tool writes is UTF-8, to a console that shows it as such.
    velmora::platform::write_utf8_to_console();
    const QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    const velmora::cli::ParseOutcome parsed =
        velmora::cli::parse_cli_arguments(QCoreApplication::arguments().mid(1), &read_file_list);
    if (!parsed.request) {
        if (parsed.error.isEmpty()) {
            std::fputs(velmora::cli::usage_text().toUtf8().constData(), stdout);
            return velmora::cli::ExitOk;
        }
        velmora::cli::write_error_line(QStringLiteral("velmora-cli: ") + parsed.error);
        std::fputs(velmora::cli::usage_text().toUtf8().constData(), stderr);
        return velmora::cli::ExitUsage;
    }
    // Ctrl+C, SIGTERM and SIGHUP (on Windows a closed console, log-off and shut-down too)
    // cancel the jobs through their trackers, so that children end and partial outputs go
    // before the tool exits; a probe just ends as usual.
    const velmora::cli::CliCommand command = parsed.request->command;
    if (command != velmora::cli::CliCommand::Probe && command != velmora::cli::CliCommand::Tags
        && command != velmora::cli::CliCommand::Presets) {
        velmora::platform::on_interrupt(&on_interrupt);
    }
    return velmora::cli::run_request(*parsed.request);
}
