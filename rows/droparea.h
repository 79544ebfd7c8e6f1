#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace velmora {

class FileRow;

// The widget that carries the file list: takes files dragged in from other programs, moves
// rows dragged by their handles (drawing where they will land) and, while the list is empty,
// paints a dashed drop target. Screen readers meet its rows in list order, whatever order
// the rows were made in, and only those the search keeps. User-interface thread only.
class DropArea final : public QWidget
{
    Q_OBJECT

public:
    // The rows in list order (every row, hidden ones too) and the move the list makes.
    using RowsLookup = std::function<QList<FileRow *>()>;
    using MoveRow = std::function<void(FileRow *row, int target_index)>;

    explicit DropArea(QWidget *parent = nullptr);

    void set_rows_lookup(RowsLookup rows);
    void set_move_row(MoveRow move);

    int drop_index() const { return _drop_idx; }
    // The insertion index for a point: the first row whose vertical centre lies below it.
    int target_index(const QPoint &point) const;
    // The source position carried by a row-move text ("reorder:3"), or -1 when it names no
    // row of the list.
    static int reorder_source(const QString &text, int row_count);
    // The children screen readers are given, in order: the rows the search keeps, in list
    // order, then the other child widgets (the empty-list hint).
    QList<QWidget *> accessible_children() const;

signals:
    void files_dropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int _drop_idx = -1;
    RowsLookup _rows;
    MoveRow _move_row;
};

}  // namespace velmora
