#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clirequest.h"
#include "cli/jobpool.h"
#include "platform/interrupt.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void onInterrupt()
{
    velmora::cli::interrupt_running_pool();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    const velmora::cli::ParseOutcome parsed = velmora::cli::parse_cli_arguments(QCoreApplication::arguments().mid(1));
    if (!parsed.request) {
        if (parsed.error.isEmpty()) {
            std::fputs(velmora::cli::usage_text().toLocal8Bit().constData(), stdout);
            return velmora::cli::ExitOk;
        }
        velmora::cli::write_error_line(QStringLiteral("velmora-cli: ") + parsed.error);
        std::fputs(velmora::cli::usage_text().toLocal8Bit().constData(), stderr);
        return velmora::cli::ExitUsage;
    }
    velmora::platform::on_interrupt(&onInterrupt);
    return velmora::cli::run_request(*parsed.request);
}
