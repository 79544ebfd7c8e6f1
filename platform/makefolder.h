#pragma once

#include <QString>

namespace velmora::platform {

// Makes one folder whose parent exists, at a path of any length (on Windows past the 248
// characters a plain folder path may have). False, with the system's reason when asked, when
// it could not be made, also when something of that name is there already.
bool make_folder(const QString &path, QString *error_text = nullptr);

}  // namespace velmora::platform
