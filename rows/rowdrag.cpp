/*
 * Tracks a press on a row's drag handle and turns it into a move drag. The row calls press() on
 * each press, starts_drag() on each move, and run() once starts_drag() says yes. The stored press
 * point is the state these calls share, and run() needs it set.
 */
#include "rows/rowdrag.h"

#include "fluent/icons.h"
#include "fluent/theme.h"

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QPointer>

namespace velmora {

QLabel *RowDrag::make_handle(QWidget *row)
{
    auto *handle = new QLabel(row);
    handle->setFixedSize(24, 24);
    handle->setAlignment(Qt::AlignCenter);
    handle->setCursor(Qt::SizeAllCursor);
    // Redrawn at the handle's current pixel ratio on every theme change; the connection has the
    // handle as its context, so it ends with the handle.
    const auto paint = [handle]() {
        handle->setPixmap(fluent::iconPixmap(fluent::FluentIcon::Menu, QSize(18, 18), fluent::tokens().text,
                                             handle->devicePixelRatioF()));
    };
    paint();
    QObject::connect(&fluent::Theme::instance(), &fluent::Theme::changed, handle, paint);
    return handle;
}

void RowDrag::press(const QPoint &pos, bool on_handle)
{
    if (on_handle) {
        _start = pos;
    } else {
        _start.reset();
    }
}

bool RowDrag::starts_drag(const QPoint &pos, Qt::MouseButtons buttons) const
{
    // Example: pressed at (0,0), a move to (6,5) gives 11 and drags, while (5,5) gives 10 and does
    // not.
    return _start && (buttons & Qt::LeftButton) && (pos - *_start).manhattanLength() > DRAG_DISTANCE;
}

void RowDrag::run(QWidget *row, const std::function<int()> &position)
{
    const QPoint hot_spot = *_start;
    // An empty function counts as no list, like a negative answer.
    const int at = position ? position() : -1;
    if (at < 0) {
        _start.reset();
        return;
    }
    auto *mime = new QMimeData();
    // Example: the row at place 3 carries "reorder:3".
    mime->setText(QStringLiteral("reorder:") + QString::number(at));
    // Qt deletes the drag once it has ended.
    auto *drag = new QDrag(row);
    drag->setMimeData(mime);
    drag->setPixmap(row->grab());
    drag->setHotSpot(hot_spot);
    // The drop may remove the row, and this object with it.
    QPointer<QWidget> alive(row);
    drag->exec(Qt::MoveAction);
    if (alive) {
        _start.reset();
    }
}

}  // namespace velmora
