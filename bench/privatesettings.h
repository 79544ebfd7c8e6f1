#pragma once

#include <QTemporaryDir>

namespace velmora::bench {

// A benchmark's own settings and runtime folders, never the user's: the window starts from
// defaults, as velmora-cli does. Made before the application object (the folders are read
// from the environment at its start); apply() once the application exists.
class PrivateSettings final
{
public:
    PrivateSettings();
    void apply() const;

private:
    QTemporaryDir _config;
    QTemporaryDir _runtime;
};

}  // namespace velmora::bench
