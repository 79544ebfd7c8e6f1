#include "app/windowprogram.h"

#include "app/converterui.h"
#include "app/listsession.h"
#include "app/services.h"
#include "app/singleinstance.h"
#include "platform/interrupt.h"
#include "app/theme.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

namespace velmora {

int run_window_program(const std::function<void(ConverterUI &window)> &shown)
{
    QApplication::setOrganizationName(QStringLiteral("Dravik"));
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    const QIcon icon(QStringLiteral(":/velmora.ico"));
    QApplication::setWindowIcon(icon);

    // Theme and accent before any window exists, so the first paint has the right colours.
    apply_process_theme();
    QApplication::setFont(application_font());

    const QStringList paths = QApplication::arguments().mid(1);
    if (single_instance::hand_over_to_running_copy(paths)) {
        return 0;
    }

    // The window's services are built before it and freed after it. Only the copy that shows
    // the window keeps the list: one that handed its paths over has left already.
    const ProgramServices services;
    ListSession session(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ConverterUI window(services.window());
    // A copy that found another running but could not reach it runs on its own, without the
    // list: the kept list and its running mark belong to the other window.
    if (window.listening()) {
        window.keep_list_in(session);
    }
    // Logging out, a service manager or Ctrl+C in the starting terminal: the jobs are
    // cancelled and clean up before the program ends, instead of leaving partial outputs.
    platform::on_interrupt_queued(&window, [&window] { window.handle_stop_request(); });
    if (!paths.isEmpty()) {
        window.add_files(paths);
    }
    window.setWindowIcon(icon);
    window.show();
    if (shown) {
        shown(window);
    }
    const int exit_code = QApplication::exec();
    window.wait_for_jobs();
    return exit_code;
}

}  // namespace velmora
