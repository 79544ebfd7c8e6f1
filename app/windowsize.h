#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace velmora {

// What deciding where the main window opens looks at. Sizes are the window's own (its client
// area, in device-independent pixels); the frame is what the desktop draws around it (title
// bar, borders), known or estimated.
struct WindowFit
{
    QRect available;  // the screen's available area: the screen without panels and docks
    QMargins frame;
    QSize minimum;
    QSize preferred;
    std::optional<QRect> saved;  // a geometry kept from an earlier run, if any
};

// The window's geometry: the saved one when it lies wholly inside the available area with its
// frame, else the saved size (or the preferred size) shrunk to what the area holds, centred in
// it. Never below the minimum: a screen smaller than that gets the minimum at the area's top
// left corner, so the title bar stays reachable.
QRect fitted_window_geometry(const WindowFit &fit);

}  // namespace velmora
