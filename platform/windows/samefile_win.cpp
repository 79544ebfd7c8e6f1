#include "platform/samefile.h"

#include "platform/windows/core/filescore.h"

#include <QDir>

namespace velmora::platform {

bool same_file(const QString &first, const QString &second)
{
    // The core opens both in their extended-length form, so a path of 260 characters or more
    // is compared too rather than taken for a missing file.
    return wincore::same_file(QDir::toNativeSeparators(first).toStdWString(),
                              QDir::toNativeSeparators(second).toStdWString());
}

}  // namespace velmora::platform
