#pragma once

#include "engine/jobs/mode.h"
#include "rows/rowservices.h"
#include "translations/translations.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace velmora {

class DropArea;
class FileRow;
class RowStack;
struct FileItem;

// The file list: the rows in display order (`_rows`, the only authority for that order) and
// the list layout that shows them. Adds, removes, clears, moves, sorts and filters rows and
// keeps the status line. User-interface thread only.
//
// Large additions are made in slices: the first ROWS_PER_TURN rows at once, the rest a slice
// per event-loop turn (at most ROWS_PER_TURN rows, fewer when making them takes longer than
// SLICE_BUDGET_MS), so the window keeps answering while thousands of rows are built. Files
// waiting for their row already count as listed (duplicates, status line), and every
// operation on the list treats them as the rows they will become: those that look at rows
// (sorting, the search, quality for all rows, a mode switch) build the waiting rows first,
// and Clear List drops the waiting files its rows would lose.
//
// The rows are placed by a RowStack, not by the list layout: the layout keeps only the
// empty-list hint (and lends its margins and spacing), while the stack stacks the fixed-height
// rows in `_rows` order in one pass per event-loop turn, however many changes that turn made.
class FileList final : public QObject
{
    Q_OBJECT

public:
    static constexpr int ROWS_PER_TURN = 50;
    static constexpr int SLICE_BUDGET_MS = 25;

    using ModeLookup = std::function<Mode()>;

    // Every row gets the services, which must outlive the list.
    FileList(DropArea *area, QVBoxLayout *list_layout, QLabel *empty_lbl, QLabel *status_lbl,
             const RowServices &services, Translator t, ModeLookup mode, QObject *parent);
    ~FileList() override;

    const QList<FileRow *> &rows() const { return _rows; }
    // Every listed path in display order, files still waiting for their row included.
    QStringList listed_paths() const;
    // Every listed file's item in display order, those still waiting for their row included.
    QList<const FileItem *> listed_items() const;
    int count() const;
    int pending_count() const { return static_cast<int>(_pending.size()); }
    // Builds every waiting row now; a batch calls this before it looks at the rows.
    void flush_pending();

    void add_files(const QStringList &paths);
    void remove_row(FileRow *row);
    void clear_list();
    void move_row_to(FileRow *row, int target_index);
    void _move_row(FileRow *row, int direction);
    void sort_rows(const QString &criterion);
    void on_sort_index_changed(int index);
    void filter_rows(const QString &text);
    void update_status();
    // Paints the list area again.
    void repaint();

    // The mode switch's part of the list: every row gets the mode and loses its last outcome.
    // Called while the mode lookup still answers the old mode, so that files still waiting
    // become rows in the mode they were added in (the unsupported check included) first.
    void set_mode(Mode mode);
    // The quality slider for all rows: every row in compress mode takes the value.
    void set_quality_for_all(int quality);
    void retranslate(Translator t);

    // What the row's delete button does, for the row holding keyboard focus.
    void remove_or_cancel(FileRow *row);
    // The row that holds the widget (itself or one of its controls), or null.
    FileRow *row_of(const QWidget *widget) const;
    // The shown rows' controls that Tab visits, rows in list order (whatever order their
    // widgets were made in), each row's controls in its own tab order.
    QList<QWidget *> focus_order() const;

signals:
    void convert_requested(velmora::FileRow *row);
    // Rows were added (after each slice); the window may refresh its layout.
    void rows_added();

private:
    void _make_rows(int limit, int budget_ms);
    void _schedule_pending();
    void _reinsert_rows();
    int _index_of(const FileRow *row) const;

    // The rows are the drop area's children: once it is gone, so are they.
    QPointer<DropArea> _area;
    QVBoxLayout *_list_layout;
    RowStack *_stack;
    QLabel *_empty_lbl;
    QLabel *_status_lbl;
    const RowServices _services;
    Translator _t;
    ModeLookup _mode;
    QList<FileRow *> _rows;
    std::deque<std::unique_ptr<FileItem>> _pending;
    QSet<QString> _listed;  // paths of _rows and _pending
    bool _slice_scheduled = false;
};

// The last path component, as sorting and the search look at it.
QString last_component(const QString &path);
// The regular files directly inside a folder, in listing order: names starting with a dot
// and sub-folders are skipped; a folder that cannot be read gives nothing.
QStringList list_folder_files(const QString &folder);
// The local files and folders among dropped URLs, in order; web links are dropped.
QStringList local_paths_of(const QList<QUrl> &urls);
// What dropping paths adds, in drop order: a file as itself, a folder as the files Add Folder
// takes from it (list_folder_files), never as a row of its own.
QStringList dropped_files(const QStringList &paths);

}  // namespace velmora
