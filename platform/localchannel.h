#pragma once

#include <QString>

namespace velmora::platform {

// Where the single-instance channel lives, so that only the current user can reach it.
struct LocalChannel
{
    QString server_name;       // a full socket path, or a pipe name
    bool restrict_to_user;     // ask the server for QLocalServer::UserAccessOption
};

LocalChannel local_channel(const QString &base_name);

}  // namespace velmora::platform
