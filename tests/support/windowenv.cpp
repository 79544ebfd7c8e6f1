#include "support/windowenv.h"

#include "settingsstore/settingsstore.h"
#include "settings/discretegpu.h"
#include "support/testenv.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::testing {

namespace {

QTemporaryDir &runtimeFolder()
{
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

bool isolateWindow()
{
    isolateSettings();
    set_discrete_gpu_probe([] { return false; });
    if (!runtimeFolder().isValid()) {
        return false;
    }
    // A runtime folder is its user's alone; Qt complains about one that others may enter.
    const QString folder = runtimeFolder().path();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    return true;
}

QString isolatedRuntimeFolder()
{
    return runtimeFolder().path();
}

void resetWindowSettings()
{
    clearSettings();
    SettingsStore::set_text(SettingKey::Lang, QStringLiteral("en"));
}

}  // namespace velmora::testing
