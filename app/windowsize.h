#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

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

// The window's normal geometry as the store keeps it: "x,y,width,height".
QString geometry_text(const QRect &geometry);
// The geometry a stored text names; none for a text that is not four whole numbers with a
// positive width and height.
std::optional<QRect> geometry_from_text(const QString &text);

// What the store kept of the window when it last closed.
struct StoredWindow
{
    std::optional<QRect> geometry;  // its normal geometry, also when it closed maximised
    bool maximised = false;
};
StoredWindow stored_window();

// Stores the window's normal geometry and whether it is maximised each time it is asked to
// close (a close the window refuses costs a write and nothing else). Owned by the window.
class WindowSizeKeeper final : public QObject
{
public:
    explicit WindowSizeKeeper(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_window;
};

}  // namespace velmora
