#include "platform/localchannel.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora::platform {

LocalChannel local_channel(const QString &base_name)
{
    // The runtime folder is XDG_RUNTIME_DIR, or a private 0700 fallback that Qt creates; a
    // socket there cannot be reached or squatted by other users. UserAccessOption stays off:
    // with it Qt binds a temporary socket and renames it over an existing one, which would
    // silently take the channel from a live first instance.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return {QDir(folder).filePath(base_name), false};
}

}  // namespace velmora::platform
