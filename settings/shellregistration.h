#pragma once

#include <QString>

namespace velmora {

// The file manager's right-click entry, for the current user: added (enable) or removed.
// The entry starts the program at program_path with the selected files; by default the
// running executable's own full path. On failure a line naming the cause is written to
// standard output. User-interface thread; the writes are a few small files or registry values.
bool toggle_context_menu(bool enable);
bool toggle_context_menu(bool enable, const QString &program_path);

}  // namespace velmora
