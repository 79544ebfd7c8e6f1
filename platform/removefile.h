#pragma once

#include <QString>

namespace velmora::platform {

// Deletes a file. On Windows a file another program holds for a moment right after it was
// written (a virus scanner, an indexer) is retried for about half a second, as replace_file
// retries, and a path of any length is reached. True when the file is gone, also when it was
// not there; otherwise false with, when asked, the system's reason.
bool remove_file(const QString &path, QString *error_text = nullptr);

}  // namespace velmora::platform
