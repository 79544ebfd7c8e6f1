/*
 * Answers console questions on Linux: whether stderr is a terminal, how wide it is, and which Qt
 * plugin runs without windows.
 */
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace velmora::platform {

bool stderr_is_terminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

int stderr_columns()
{
    struct winsize size
    {
    };
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    // Used when stderr is no terminal or reports a width of 0.
    return 80;
}

void write_utf8_to_console()
{
}

const char *windowless_platform_plugin()
{
    return "offscreen";
}

}  // namespace velmora::platform
