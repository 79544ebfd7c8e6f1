#pragma once

#include <QString>

#include <functional>

namespace velmora {

// The settings the engine reads, taken once at the start of every entry-point call on the
// worker thread that runs it, so a change made while a batch runs reaches the jobs that
// start afterwards.
struct EngineSettings
{
    QString rename_pattern = QStringLiteral("{name}");
    bool gpu_accel = false;
    QString preferred_encoder = QStringLiteral("Auto");
    QString wm_font = QStringLiteral("arial");  // lower-cased
    int wm_size = 72;
    double wm_opacity = 0.7;
};

// Where the values come from: the settings store unless a source has been installed.
using EngineSettingsSource = std::function<EngineSettings()>;

// Replaces the store as the source (tests); an empty source goes back to the store.
void set_engine_settings_source(EngineSettingsSource source);

EngineSettings read_engine_settings();
EngineSettings read_engine_settings_from_store();

}  // namespace velmora
