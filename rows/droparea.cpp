/*
 * Hosts the file rows, takes files dropped from outside and lets rows be dragged to a new place.
 * An outside drop emits files_dropped with the local paths; an inside drag is recognised by the
 * reorder tag in its text, shows a line at the target slot while it moves and ends in the move_row
 * callback. The rows come from callbacks, not from the child widgets, and a custom accessible
 * interface exposes them in list order, followed by any other child widgets, which are cached and
 * rebuilt after child changes. An empty list is painted as a dashed frame with a folder icon.
 */
#include "rows/droparea.h"

#include "fluent/icons.h"
#include "fluent/theme.h"
#include "rows/filerow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChildEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

namespace velmora {

namespace {

// A drag whose text contains this tag is a row move; the row index is read from the field after
// the first colon, as in reorder:3.
const QString REORDER_TAG = QStringLiteral("reorder:");
const QColor INDICATOR_COLOR(0x00, 0x78, 0xd4);
// Gap in pixels between the empty-list frame and the widget's edges.
constexpr int FRAME_INSET = 30;
constexpr qreal FRAME_RADIUS = 20.0;
constexpr int ICON_SIDE = 90;
// How far above the centre the hint icon sits, in pixels.
constexpr int ICON_RAISE = 50;
// Thickness of the drop-position line, which is centred on the row edge.
constexpr int INDICATOR_HEIGHT = 4;

bool is_row_move(const QMimeData *mime)
{
    // A null mime never counts as a move.
    return mime != nullptr && mime->hasText() && mime->text().contains(REORDER_TAG);
}

// The list's children as the list orders them. A row's widget is made when it is added and
// never moves among its siblings, so the widget tree's own order is the order of adding, not
// the order a sort or a move left.
class DropAreaAccessible final : public QAccessibleWidget
{
public:
    explicit DropAreaAccessible(DropArea *area)
        : QAccessibleWidget(area)
    {
    }

    // Counting and lookup both go through the area, so the accessible order cannot drift from the
    // list order.
    int childCount() const override { return area()->accessible_child_count(); }

    QAccessibleInterface *child(int index) const override
    {
        QWidget *widget = area()->accessible_child(index);
        // An index outside the children gives a null widget and so a null interface.
        return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Null or non-widget objects are never among the area's children, so -1.
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return area()->accessible_index_of(static_cast<QWidget *>(child->object()));
    }

private:
    DropArea *area() const { return static_cast<DropArea *>(widget()); }
};

// Answers only for DropArea widgets; any other object gets null and is left to Qt's other
// interfaces.
QAccessibleInterface *drop_area_accessible(const QString &class_name, QObject *object)
{
    if (class_name == QLatin1String("velmora::DropArea") && object != nullptr && object->isWidgetType()) {
        return new DropAreaAccessible(static_cast<DropArea *>(object));
    }
    return nullptr;
}

}  // namespace

DropArea::DropArea(QWidget *parent)
    : QWidget(parent)
{
    // The static initialiser runs once, so the factory is installed a single time however many
    // DropAreas are made.
    static const bool accessible_factory_installed = [] {
        QAccessible::installFactory(drop_area_accessible);
        return true;
    }();
    Q_UNUSED(accessible_factory_installed)
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("File list"));
    fluent::repaintOnThemeChange(this);
}

void DropArea::set_rows_lookup(RowsLookup rows)
{
    // Without a rows lookup, targeting, drops and painting treat the list as empty.
    _rows = std::move(rows);
}

void DropArea::set_move_row(MoveRow move)
{
    _move_row = std::move(move);
}

int DropArea::target_index(const QPoint &point) const
{
    // The slot is the first row whose vertical centre lies below the point; with row centres at
    // y=20 and 60, y=10 gives 0, y=40 gives 1 and y=80 gives 2, so the result runs from 0 to
    // rows.size().
    const QList<FileRow *> rows = _rows ? _rows() : QList<FileRow *>();
    for (int i = 0; i < rows.size(); ++i) {
        if (point.y() < rows.at(i)->geometry().center().y()) {
            return i;
        }
    }
    return rows.size();
}

void DropArea::set_listed_lookup(ListedLookup listed)
{
    _listed_rows = std::move(listed);
}

// Without a listed lookup the shown rows are the rows not filtered out, gathered into a mutable
// member so a reference can be returned.
const QList<FileRow *> &DropArea::_listed() const
{
    if (_listed_rows) {
        return _listed_rows();
    }
    // Rebuilt on each call, so the returned reference holds only until the next call.
    _picked_rows.clear();
    const QList<FileRow *> rows = _rows ? _rows() : QList<FileRow *>();
    for (FileRow *row : rows) {
        if (!row->filtered_out()) {
            _picked_rows << row;
        }
    }
    return _picked_rows;
}

const QList<QWidget *> &DropArea::_others() const
{
    // Rebuilt only after a child was added or removed.
    if (_others_stale) {
        _other_children.clear();
        for (QObject *object : QObject::children()) {
            auto *widget = qobject_cast<QWidget *>(object);
            // With a list, rows come from it only: one on its way out is no longer listed.
            const bool row_of_list = _rows && qobject_cast<FileRow *>(widget) != nullptr;
            // Top-level windows parented here are left out of the accessible children.
            if (widget != nullptr && !widget->isWindow() && !row_of_list) {
                _other_children << widget;
            }
        }
        _others_stale = false;
    }
    return _other_children;
}

void DropArea::childEvent(QChildEvent *event)
{
    // Looked at when next asked: a child is announced before it is a row.
    if (event->added() || event->removed()) {
        _others_stale = true;
    }
    QWidget::childEvent(event);
}

QList<QWidget *> DropArea::accessible_children() const
{
    QList<QWidget *> children;
    for (FileRow *row : _listed()) {
        children << row;
    }
    // Listed rows come first and other children after them, the same numbering accessible_child
    // and accessible_index_of use.
    return children << _others();
}

int DropArea::accessible_child_count() const
{
    return _listed().size() + _others().size();
}

QWidget *DropArea::accessible_child(int index) const
{
    const QList<FileRow *> &rows = _listed();
    if (index >= 0 && index < rows.size()) {
        return rows.at(index);
    }
    const QList<QWidget *> &others = _others();
    // With 3 rows and 2 others, index 4 is the second other child; index 5 or -1 gives null.
    const int other = index - rows.size();
    return other >= 0 && other < others.size() ? others.at(other) : nullptr;
}

int DropArea::accessible_index_of(const QWidget *child) const
{
    const QList<FileRow *> &rows = _listed();
    if (const auto *row = qobject_cast<const FileRow *>(child); row != nullptr) {
        const int index = rows.indexOf(const_cast<FileRow *>(row));
        // A filtered-out row is not found here; with a rows lookup set it is not among the others
        // either, so it gets -1.
        if (index >= 0) {
            return index;
        }
    }
    const int other = _others().indexOf(const_cast<QWidget *>(child));
    // Other children are numbered after the rows.
    return other >= 0 ? rows.size() + other : -1;
}

int DropArea::reorder_source(const QString &text, int row_count)
{
    if (!text.contains(REORDER_TAG)) {
        return -1;
    }
    bool ok = false;
    // A non-number, or an index outside 0 to row_count - 1, gives -1, so a drag naming a row that
    // no longer exists is refused.
    const int index = text.section(QLatin1Char(':'), 1, 1).toInt(&ok);
    return ok && index >= 0 && index < row_count ? index : -1;
}

void DropArea::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // Plain text without the tag is refused even though it is a drag.
    if (mime != nullptr && (mime->hasUrls() || is_row_move(mime))) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void DropArea::dragMoveEvent(QDragMoveEvent *event)
{
    // Only row moves track a target slot; other drags get the base handling.
    if (!is_row_move(event->mimeData())) {
        QWidget::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
    const int index = target_index(event->pos());
    // Repaints only when the slot changes, not on every mouse move.
    if (index != _drop_idx) {
        _drop_idx = index;
        update();
    }
}

void DropArea::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Clears the indicator when the drag leaves without dropping.
    _drop_idx = -1;
    update();
    QWidget::dragLeaveEvent(event);
}

void DropArea::dropEvent(QDropEvent *event)
{
    // The indicator is cleared before either kind of drop is handled, including one that is then
    // ignored.
    _drop_idx = -1;
    update();
    const QMimeData *mime = event->mimeData();
    if (is_row_move(mime)) {
        const QList<FileRow *> rows = _rows ? _rows() : QList<FileRow *>();
        const int source = reorder_source(mime->text(), rows.size());
        if (source < 0) {
            event->ignore();
            return;
        }
        const int target = target_index(event->pos());
        // Just above or just below itself: the row would land where it is.
        if (source != target && source != target - 1 && _move_row) {
            // target is a slot counted before the row is taken out: row 1 dropped on slot 1 or 2
            // stays put, while slot 3 moves it below row 2.
            _move_row(rows.at(source), target);
        }
        event->acceptProposedAction();
        return;
    }

    QStringList paths;
    if (mime != nullptr) {
        const QList<QUrl> urls = mime->urls();
        for (const QUrl &url : urls) {
            // Only local files are kept; other URLs are skipped, and a drop with none left is
            // ignored.
            if (url.isLocalFile()) {
                paths.append(url.toLocalFile());
            }
        }
    }
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit files_dropped(paths);
}

void DropArea::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = fluent::isDarkTheme();
    const QList<FileRow *> rows = _rows ? _rows() : QList<FileRow *>();

    if (rows.isEmpty()) {
        QPen pen(dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 20));
        pen.setWidthF(2.5);
        pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRect frame = rect().adjusted(FRAME_INSET, FRAME_INSET, -FRAME_INSET, -FRAME_INSET);
        painter.drawRoundedRect(frame, FRAME_RADIUS, FRAME_RADIUS);

        // Centred across and raised above the middle; in a 400 by 300 area the icon rect is (155,
        // 55, 90, 90).
        const QRect icon_rect(width() / 2 - ICON_SIDE / 2, height() / 2 - ICON_RAISE - ICON_SIDE / 2, ICON_SIDE,
                              ICON_SIDE);
        painter.setOpacity(dark ? 0.3 : 0.2);
        fluent::icon(fluent::FluentIcon::FolderAdd).paint(&painter, icon_rect);
        painter.setOpacity(1.0);
    }

    if (_drop_idx != -1) {
        // The line sits at the top of the target row, at the bottom of the last row for the end
        // slot, or at mid-height when there are no rows.
        int y = height() / 2;
        if (_drop_idx >= 0 && _drop_idx < rows.size()) {
            y = rows.at(_drop_idx)->geometry().top();
        } else if (!rows.isEmpty()) {
            y = rows.last()->geometry().bottom();
        }
        painter.setPen(Qt::NoPen);
        // The rect is centred on y, so half of the line lies above the edge and half below it.
        painter.fillRect(QRect(0, y - INDICATOR_HEIGHT / 2, width(), INDICATOR_HEIGHT), INDICATOR_COLOR);
    }
}

}  // namespace velmora
