#pragma once

#include <QString>

namespace velmora {

// The file the open-folder button selects for a row's last output: the output itself, or the
// video part of a split ("video||audio"). Empty when nothing was stored or the file is gone.
QString reveal_target(const QString &last_output);

}  // namespace velmora
