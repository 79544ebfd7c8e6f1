#pragma once

#include <QString>

namespace velmora {

// True when the path exists but, links followed, is not a regular file: a folder, a FIFO, a
// device such as /dev/zero. Reading one may block or never end, so every entry point and
// every probe refuses such an input before it reads it or starts a child on it.
bool is_irregular_input(const QString &path);

// The failure text for such an input.
QString irregular_input_text();

}  // namespace velmora
