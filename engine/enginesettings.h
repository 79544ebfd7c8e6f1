#pragma once

#include <QString>

namespace velmora {

// The settings the engine reads, taken from the store once, when a job is planned, and carried
// by the job as a value: a change made on the settings page while the job waits or runs
// reaches only the jobs planned afterwards. A default record holds the store's defaults.
struct EngineSettings
{
    bool overwrite = true;
    QString rename_pattern = QStringLiteral("{name}");
    bool gpu_accel = false;
    QString preferred_encoder = QStringLiteral("Auto");
    QString wm_font = QStringLiteral("arial");  // lower-cased
    int wm_size = 72;
    double wm_opacity = 0.7;
};

// The store's values now; the front ends call it when they plan a run's jobs.
EngineSettings engine_settings_from_store();

}  // namespace velmora
