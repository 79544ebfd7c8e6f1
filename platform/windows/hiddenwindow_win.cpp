/*
 * Changes how QProcess creates a Windows child process by chaining modifiers, here so the child's
 * window starts hidden.
 */
#include "platform/hiddenwindow.h"

#include "platform/windows/processcreation.h"

#include <windows.h>

namespace velmora::platform {

// Wraps any modifier set before, which runs first, so several changes stack on one process; each
// call adds one more layer.
void add_creation_change(QProcess &process, const std::function<void(QProcess::CreateProcessArguments *)> &change)
{
    const QProcess::CreateProcessArgumentModifier previous = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier([previous, change](QProcess::CreateProcessArguments *arguments) {
        if (previous) {
            previous(arguments);
        }
        change(arguments);
    });
}

void hide_child_window(QProcess &process)
{
    add_creation_change(process, [](QProcess::CreateProcessArguments *arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_HIDE;
    });
}

}  // namespace velmora::platform
