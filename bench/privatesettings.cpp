/*
 * Points settings and runtime folders at temporary folders the object owns. The constructor sets
 * the environment before the application starts, and apply() redirects QSettings and standard
 * paths afterwards.
 */
#include "bench/privatesettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace velmora::bench {

PrivateSettings::PrivateSettings()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(_config.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(_runtime.path()));
}

void PrivateSettings::apply() const
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _config.path());
}

}  // namespace velmora::bench
