/*
 * Gives a window test its surroundings for the whole process: isolateWindow redirects the
 * settings, the discrete-GPU probe and the XDG runtime and data folders into one temporary folder,
 * and the folder getters report paths inside it. RecordedServices hands its recorders out as
 * WindowServices, with desktop effects that append taskbar states and count sounds.
 */
#include "support/windowenv.h"

#include "settingsstore/settingsstore.h"
#include "settings/discretegpu.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmora::testing {

namespace {

QTemporaryDir &runtimeFolder()
{
    // A function-local static, so it is made on the first call and removed only when the process
    // ends; every getter below sees the same path.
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
    // The kept list of a window program the test starts (test mode does not reach it).
    const QString data = QDir(folder).filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    return true;
}

QString isolatedRuntimeFolder()
{
    return runtimeFolder().path();
}

QString isolatedProgramDataFolder()
{
    // The path is only composed, never created here; it sits under the "data" folder that
    // isolateWindow sets as XDG_DATA_HOME.
    return QDir(runtimeFolder().path()).filePath(QStringLiteral("data/Dravik/Velmora"));
}

void resetWindowSettings()
{
    clearSettings();
    SettingsStore::set_text(SettingKey::Lang, QStringLiteral("en"));
}

RecordedServices::RecordedServices()
{
    _effects.taskbar = [this](quintptr, int, int, TaskbarState state) { taskbar << state; };
    _effects.sound = [this] { ++sounds; };
}

RecordedServices::~RecordedServices() = default;

WindowServices RecordedServices::window()
{
    return {files, power, wake_lock, _effects, previews, probes};
}

RowServices RecordedServices::rows()
{
    return window().rows();
}

void RecordedServices::clear()
{
    files.clear();
    power.clear();
    wake_lock.clear();
    taskbar.clear();
    // Only the recorded values are reset; probes, previews and the effect callbacks stay as they
    // are.
    sounds = 0;
}

}  // namespace velmora::testing
