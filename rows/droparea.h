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
    // The rows the search keeps, in list order, as the list holds them between changes.
    using ListedLookup = std::function<const QList<FileRow *> &()>;

    explicit DropArea(QWidget *parent = nullptr);

    void set_rows_lookup(RowsLookup rows);
    // Without it, the rows the search keeps are picked from every row at each question.
    void set_listed_lookup(ListedLookup listed);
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
    // The same, a child at a time, without making the whole list: a screen reader asks for
    // each child by its index.
    int accessible_child_count() const;
    QWidget *accessible_child(int index) const;
    int accessible_index_of(const QWidget *child) const;

signals:
    void files_dropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    const QList<FileRow *> &_listed() const;
    // The child widgets that are not rows of the list, in the order they were made.
    const QList<QWidget *> &_others() const;

    int _drop_idx = -1;
    RowsLookup _rows;
    ListedLookup _listed_rows;
    MoveRow _move_row;
    mutable QList<FileRow *> _picked_rows;  // _listed() without a listed lookup
    mutable QList<QWidget *> _other_children;
    mutable bool _others_stale = true;
};

}  // namespace velmora
