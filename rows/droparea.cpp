#include "rows/droparea.h"

#include "fluent/icons.h"
#include "fluent/theme.h"
#include "rows/filerow.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

namespace velmora {

namespace {

const QString REORDER_TAG = QStringLiteral("reorder:");
const QColor INDICATOR_COLOR(0x00, 0x78, 0xd4);
constexpr int FRAME_INSET = 30;
constexpr qreal FRAME_RADIUS = 20.0;
constexpr int ICON_SIDE = 90;
constexpr int ICON_RAISE = 50;
constexpr int INDICATOR_HEIGHT = 4;

bool is_row_move(const QMimeData *mime)
{
    return mime != nullptr && mime->hasText() && mime->text().contains(REORDER_TAG);
}

}  // namespace

DropArea::DropArea(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("File list"));
    fluent::repaintOnThemeChange(this);
}

void DropArea::set_rows_lookup(RowsLookup rows)
{
    _rows = std::move(rows);
}

void DropArea::set_move_row(MoveRow move)
{
    _move_row = std::move(move);
}

int DropArea::target_index(const QPoint &point) const
{
    const QList<FileRow *> rows = _rows ? _rows() : QList<FileRow *>();
    for (int i = 0; i < rows.size(); ++i) {
        if (point.y() < rows.at(i)->geometry().center().y()) {
            return i;
        }
    }
    return rows.size();
}

int DropArea::reorder_source(const QString &text, int row_count)
{
    if (!text.contains(REORDER_TAG)) {
        return -1;
    }
    bool ok = false;
    const int index = text.section(QLatin1Char(':'), 1, 1).toInt(&ok);
    return ok && index >= 0 && index < row_count ? index : -1;
}

void DropArea::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime != nullptr && (mime->hasUrls() || is_row_move(mime))) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void DropArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (!is_row_move(event->mimeData())) {
        QWidget::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
    const int index = target_index(event->pos());
    if (index != _drop_idx) {
        _drop_idx = index;
        update();
    }
}

void DropArea::dragLeaveEvent(QDragLeaveEvent *event)
{
    _drop_idx = -1;
    update();
    QWidget::dragLeaveEvent(event);
}

void DropArea::dropEvent(QDropEvent *event)
{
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
            _move_row(rows.at(source), target);
        }
        event->acceptProposedAction();
        return;
    }

    QStringList paths;
    if (mime != nullptr) {
        const QList<QUrl> urls = mime->urls();
        for (const QUrl &url : urls) {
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

        const QRect icon_rect(width() / 2 - ICON_SIDE / 2, height() / 2 - ICON_RAISE - ICON_SIDE / 2, ICON_SIDE,
                              ICON_SIDE);
        painter.setOpacity(dark ? 0.3 : 0.2);
        fluent::icon(fluent::FluentIcon::FolderAdd).paint(&painter, icon_rect);
        painter.setOpacity(1.0);
    }

    if (_drop_idx != -1) {
        int y = height() / 2;
        if (_drop_idx >= 0 && _drop_idx < rows.size()) {
            y = rows.at(_drop_idx)->geometry().top();
        } else if (!rows.isEmpty()) {
            y = rows.last()->geometry().bottom();
        }
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, y - INDICATOR_HEIGHT / 2, width(), INDICATOR_HEIGHT), INDICATOR_COLOR);
    }
}

}  // namespace velmora
