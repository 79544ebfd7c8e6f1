#pragma once

#include <QString>

namespace velmora::platform {

// The names of the machine's graphics controllers, lower-cased, one per line; empty when they
// cannot be read. Windows asks PowerShell for Win32_VideoController; Linux reads the PCI
// display controllers from /sys and names them by vendor. Blocks while it runs.
QString graphics_controller_names();

}  // namespace velmora::platform
