#include "app/rowstack.h"

#include "rows/filerow.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

int height_of(const QWidget *row)
{
    // Rows are made with a fixed height; anything else falls back on its own hint.
    if (row->minimumHeight() > 0 && row->minimumHeight() == row->maximumHeight()) {
        return row->minimumHeight();
    }
    return std::max(row->sizeHint().height(), row->minimumHeight());
}

}  // namespace

RowStack::RowStack(QWidget *area, QMargins margins, int spacing, RowsLookup rows, QObject *parent)
    : QObject(parent)
    , _area(area)
    , _margins(margins)
    , _spacing(spacing)
    , _rows(std::move(rows))
{
    _area->installEventFilter(this);
}

void RowStack::request()
{
    if (_scheduled) {
        return;
    }
    _scheduled = true;
    // A zero timer runs once the calls of this turn are done, so they share one pass.
    QTimer::singleShot(0, this, [this] {
        if (_scheduled) {
            place();
        }
    });
}

void RowStack::place()
{
    _scheduled = false;
    const int old_width = _area->width();
    _stack_rows();
    // A wider minimum widens a hidden area without a resize event: the rows follow it here.
    if (_area->width() != old_width) {
        _stack_rows();
    }
}

void RowStack::_stack_rows()
{
    const QList<FileRow *> &rows = _rows();
    const int left = _margins.left();
    const int width = std::max(0, _area->width() - left - _margins.right());
    int y = _margins.top();
    int shown = 0;
    int widest = 0;
    for (FileRow *row : rows) {
        if (row->isHidden()) {
            continue;
        }
        const QRect slot(left, y, width, height_of(row));
        if (row->geometry() != slot) {
            row->setGeometry(slot);
        }
        // Cached by the row's own layout after its first pass.
        widest = std::max(widest, row->minimumSizeHint().width());
        y += slot.height() + _spacing;
        ++shown;
    }
    _next_y = y;
    const int height = shown > 0 ? y - _spacing + _margins.bottom() : 0;
    const int min_width = shown > 0 ? widest + left + _margins.right() : 0;
    if (_area->minimumHeight() != height || _area->minimumWidth() != min_width) {
        // Growing resizes the area at once; a scroll area around it then follows.
        _area->setMinimumSize(min_width, height);
    }
    if (height != _placed_height) {
        _placed_height = height;
        // Shrinking: the area is made as small as its parent lets it, which a resizable
        // scroll area answers by fitting it to the viewport again.
        const QWidget *parent = _area->parentWidget();
        const int fit = std::max(height, parent != nullptr ? parent->height() : 0);
        if (_area->height() > fit) {
            _area->resize(_area->width(), fit);
        }
    }
}

void RowStack::place_appended(FileRow *row)
{
    if (_next_y < 0) {
        _next_y = _margins.top();
    }
    const int left = _margins.left();
    const QRect slot(left, _next_y, std::max(0, _area->width() - left - _margins.right()), height_of(row));
    row->setGeometry(slot);
    _next_y += slot.height() + _spacing;
    const int height = _next_y - _spacing + _margins.bottom();
    if (_area->minimumHeight() < height) {
        _area->setMinimumHeight(height);
    }
    // No pass: appending moves no other row, and a pass per slice would make adding n rows
    // cost n² steps. The first row sets the list's minimum width for the rest.
    if (_area->minimumWidth() == 0) {
        request();
    }
}

bool RowStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _area && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            place();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
