#include "app/rowstack.h"

#include "rows/filerow.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>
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

// The direct child of the container that holds the keyboard focus, if any: it stays shown
// wherever it is, since hiding it would throw the focus out of the list.
const QWidget *focused_child(const QWidget *area)
{
    const QWidget *widget = QApplication::focusWidget();
    while (widget != nullptr && widget->parentWidget() != area) {
        widget = widget->parentWidget();
    }
    return widget;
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
    if (QWidget *viewport = _viewport(); viewport != nullptr) {
        viewport->installEventFilter(this);
    }
}

QWidget *RowStack::_viewport() const
{
    QWidget *viewport = _area->parentWidget();
    const auto *scroll = qobject_cast<QScrollArea *>(viewport != nullptr ? viewport->parentWidget() : nullptr);
    return scroll != nullptr && scroll->viewport() == viewport ? viewport : nullptr;
}

RowStack::Band RowStack::_shown_band() const
{
    const QWidget *viewport = _viewport();
    if (viewport == nullptr) {
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    }
    // The container moves up as the list scrolls down; a viewport height above and below
    // is shown too, so a scroll step or a Tab to the next row finds it ready.
    // Before the window first shows, the viewport has no size yet: the screen's height is
    // as much as it can show.
    const int visible_top = -_area->y();
    int height = viewport->height();
    if (!viewport->isVisible()) {
        const QScreen *screen = viewport->screen();
        height = std::max(height, screen != nullptr ? screen->availableGeometry().height() : 1080);
    }
    height = std::max(height, 1);
    return {visible_top - height, visible_top + 2 * height};
}

const QList<FileRow *> &RowStack::listed_rows()
{
    if (_listed_stale) {
        _listed.clear();
        for (FileRow *row : _rows()) {
            if (!row->filtered_out()) {
                _listed.append(row);
            }
        }
        _listed_stale = false;
    }
    return _listed;
}

void RowStack::request()
{
    // Rows were moved, removed or searched: the listed order waits for the pass or a question.
    _listed_stale = true;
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
    const Band band = _shown_band();
    const QWidget *focused = focused_child(_area);
    int y = _margins.top();
    int shown = 0;
    int widest = 0;
    _listed.clear();
    for (FileRow *row : rows) {
        if (row->filtered_out()) {
            if (!row->isHidden()) {
                row->hide();
            }
            continue;
        }
        _listed.append(row);
        const QRect slot(left, y, width, height_of(row));
        if (row->geometry() != slot) {
            row->setGeometry(slot);
        }
        const bool near = band.holds(slot) || row == focused;
        if (row->isHidden() == near) {
            row->setVisible(near);
        }
        if (near) {
            // Cached by the row's own layout after its first pass; rows far away are never
            // asked, as that would lay out rows nobody sees. All rows are alike.
            widest = std::max(widest, row->minimumSizeHint().width());
        }
        y += slot.height() + _spacing;
        ++shown;
    }
    _listed_stale = false;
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
    if (!row->filtered_out()) {
        if (!_listed_stale) {
            _listed.append(row);
        }
        if (_shown_band().holds(slot)) {
            row->show();
        }
    }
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
    } else if (watched == _area && event->type() == QEvent::Move) {
        // Scrolling moves the container: the rows coming near are shown before it paints.
        place();
    } else if (watched != _area && event->type() == QEvent::Resize) {
        request();  // a taller viewport shows more rows
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
