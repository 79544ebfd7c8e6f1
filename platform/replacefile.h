#pragma once

#include <QString>

namespace velmora::platform {

// Renames source to target in one step, replacing a file already at target, so a reader sees
// either the old file or the new one, never a mix or nothing. Both must be on one volume.
// Nothing is flushed to the disk first (a whole batch of small files would wait on every one).
// On failure gives false and, when asked, the system's reason.
bool replace_file(const QString &source, const QString &target, QString *error_text = nullptr);

}  // namespace velmora::platform
