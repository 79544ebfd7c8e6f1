#pragma once

#include <QString>

namespace velmora::platform {

// True when both paths exist and name one file on disk, however they are spelled: another
// case, "./", a symbolic link or a hard link. False when either is missing.
bool same_file(const QString &first, const QString &second);

}  // namespace velmora::platform
