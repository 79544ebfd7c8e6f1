#pragma once

namespace velmora::platform {

// Whether standard error is an interactive terminal (not a file or a pipe). On Windows this
// also turns on the console's escape sequences, which the progress display uses; the
// console's former mode comes back when the process exits normally.
bool stderr_is_terminal();

// The terminal's width in columns, or 80 when it cannot be read.
int stderr_columns();

}  // namespace velmora::platform
