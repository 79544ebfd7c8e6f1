#pragma once

#include <QString>

namespace velmora::testing {

// Makes a test process safe for building the window, for the whole run: the settings isolated
// (isolateSettings), the discrete-GPU question answered "none" at once (the settings page asks
// it, the real probe starts FFmpeg, and the machine running the tests is not the question), and
// XDG_RUNTIME_DIR pointed at a private folder, so the window's single-instance socket never
// lands in the user's runtime folder nor meets another test's window. Programs the test starts
// inherit both folders. Call first thing in initTestCase(); false when the runtime folder could
// not be made.
bool isolateWindow();

// The private folder isolateWindow points XDG_RUNTIME_DIR at.
QString isolatedRuntimeFolder();

// An empty store with English chosen, so texts compare against the English words whatever the
// machine's language. Call in init().
void resetWindowSettings();

}  // namespace velmora::testing
