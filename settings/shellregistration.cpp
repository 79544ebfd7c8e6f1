/*
 * Adds or removes the file manager's context-menu entry through the platform layer and prints the
 * platform's error text to standard output when the call fails. The one-argument form uses the
 * running executable's path.
 */
#include "settings/shellregistration.h"

#include "platform/shellmenu.h"

#include <QCoreApplication>
#include <QTextStream>

namespace velmora {

namespace {

void report_failure(const QString &error)
{
    QTextStream out(stdout);
    out << error << '\n';
}

}  // namespace

bool toggle_context_menu(bool enable)
{
    return toggle_context_menu(enable, QCoreApplication::applicationFilePath());
}

bool toggle_context_menu(bool enable, const QString &program_path)
{
    QString error;
    // Adding needs the entry's label and the program path; removing needs neither.
    const bool done = enable
        ? platform::add_shell_menu_entry({QStringLiteral("Convert with Velmora"), program_path}, &error)
        : platform::remove_shell_menu_entry(&error);
    // The error text is printed only on failure.
    if (!done) {
        report_failure(error);
    }
    return done;
}

}  // namespace velmora
