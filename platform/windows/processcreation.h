#pragma once

#include <QProcess>

#include <functional>

namespace velmora::platform {

// Adds change to whatever else modifies how process is created, so that the hidden window
// and the priority can both be asked for.
void add_creation_change(QProcess &process, const std::function<void(QProcess::CreateProcessArguments *)> &change);

}  // namespace velmora::platform
