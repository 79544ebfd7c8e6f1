#include "rows/droparea.h"

#include <QDragEnterEvent>
#include <QPaintEvent>

// Placeholder bodies: the drop handling lands with the drop area itself.
namespace velmora {

DropArea::DropArea(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("File list"));
}

void DropArea::set_rows_lookup(RowsLookup rows) { _rows = std::move(rows); }
void DropArea::set_move_row(MoveRow move) { _move_row = std::move(move); }
int DropArea::target_index(const QPoint &) const { return 0; }
int DropArea::reorder_source(const QString &, int) { return -1; }
void DropArea::dragEnterEvent(QDragEnterEvent *event) { QWidget::dragEnterEvent(event); }
void DropArea::dragMoveEvent(QDragMoveEvent *event) { QWidget::dragMoveEvent(event); }
void DropArea::dragLeaveEvent(QDragLeaveEvent *event) { QWidget::dragLeaveEvent(event); }
void DropArea::dropEvent(QDropEvent *event) { QWidget::dropEvent(event); }
void DropArea::paintEvent(QPaintEvent *event) { QWidget::paintEvent(event); }

}  // namespace velmora
