#pragma once

#include "translations/translations.h"

#include <functional>

class QAbstractButton;
class QWidget;

namespace velmora {

// The System section's buttons. Notices are info bars over `window`.

// Adds the right-click entry: "Success" for 2 s, or "Error" / "Registration failed." for 3 s.
void on_ctx_clicked(QWidget *window, const Translator &t, const std::function<bool(bool)> &toggle_context_menu);

// Removes it: "Success" / "Removed." for 2 s, or "Error" / "Removal failed." for 3 s.
void on_ctx_rm_clicked(QWidget *window, const Translator &t, const std::function<bool(bool)> &toggle_context_menu);

// Runs "ffmpeg -version" in the background under a time limit; "FFmpeg found and working." for
// 2 s when it ends with status 0, "FFmpeg NOT found!" for 3 s otherwise. The button stays
// disabled while the check runs. Nothing is shown when the window is gone by then.
void check_ffmpeg_status(QWidget *window, QAbstractButton *button, const Translator &t, int timeout_ms);

}  // namespace velmora
