#pragma once

namespace velmora::platform {

// Whether standard error is an interactive terminal (not a file or a pipe). On Windows this
// also turns on the console's escape sequences, which the progress display uses; the
// console's former mode comes back when the process exits normally.
bool stderr_is_terminal();

// The terminal's width in columns, or 80 when it cannot be read.
int stderr_columns();

// Lets the console show the UTF-8 that the program writes to standard output and standard
// error. Windows: the console's output code page is UTF-8 from here until the process exits,
// then the one the shell had comes back. Elsewhere nothing: terminals take UTF-8 already.
void write_utf8_to_console();

// The Qt platform plugin a program without windows asks for when it must draw text (an SVG
// drawing with its fonts): "offscreen" on Linux, where there may be no display; null on
// Windows, whose own plugin, which every deployment ships, works without showing a window.
const char *windowless_platform_plugin();

}  // namespace velmora::platform
