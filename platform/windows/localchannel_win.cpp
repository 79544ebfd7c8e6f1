#include "platform/localchannel.h"

namespace velmora::platform {

LocalChannel local_channel(const QString &base_name)
{
    // Named pipes are per session; UserAccessOption gives the pipe a DACL for this user only.
    return {base_name, true};
}

}  // namespace velmora::platform
