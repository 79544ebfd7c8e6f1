#pragma once

#include <QPoint>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace velmora {

// Reordering a row by its handle: a press on the handle and a move of more than
// DRAG_DISTANCE pixels start a drag carrying "reorder:<position>", which the list's drop area
// takes. The row feeds its own mouse events in, so a press that starts elsewhere on the row
// (the name, the thumbnail) never becomes a drag. User-interface thread only.
class RowDrag final
{
public:
    // Manhattan distance in pixels a pressed pointer travels before the press becomes a drag.
    static constexpr int DRAG_DISTANCE = 10;

    // The handle, its icon drawn in the theme's text colour and following theme changes.
    static QLabel *make_handle(QWidget *row);

    void press(const QPoint &pos, bool on_handle);
    // Whether this move of the pointer, with these buttons held, starts the drag.
    bool starts_drag(const QPoint &pos, Qt::MouseButtons buttons) const;
    // Runs the drag of row to its end; position is the row's place in the list, asked for
    // only now (negative: the row is in no list, and nothing is dragged).
    void run(QWidget *row, const std::function<int()> &position);

private:
    std::optional<QPoint> _start;
};

}  // namespace velmora
