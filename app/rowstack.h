#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace velmora {

class FileRow;

// Places the file list's rows in their container one under the other, in list order, at
// y = top margin + k × (row height + spacing) where k counts the rows listed above; rows the
// search filters out take no space. Every row has the same fixed height, so one pass over the
// list places all of them without asking any widget for a size hint, and changes made during
// one event-loop turn share a single pass. The container's minimum height follows the rows so
// a scroll area around it scrolls over all of them.
//
// When the container is a scroll area's content, only the rows within one viewport height of
// the visible part (and the row holding the focus) are shown; the others keep their slot but
// stay hidden. Showing, polishing and laying out a row costs far more than placing it, so a
// list of thousands of rows pays only for the few on screen when it is filled, filtered,
// sorted or resized. Scrolling shows the rows that come near. User-interface thread only.
class RowStack final : public QObject
{
    Q_OBJECT

public:
    using RowsLookup = std::function<const QList<FileRow *> &()>;

    RowStack(QWidget *area, QMargins margins, int spacing, RowsLookup rows, QObject *parent);

    // Asks for a pass on the next event-loop turn; asking again before it runs costs nothing.
    void request();
    // Places every row now (a pending request is served by this).
    void place();
    // Gives a row just appended to the list its slot under the rows placed so far, before it
    // is shown, so it never covers the others for a moment, without a pass over the others.
    void place_appended(FileRow *row);
    bool pending() const { return _scheduled; }
    // The rows the search keeps, in list order, as of the latest change the stack was told of:
    // what screen readers and Tab walk. Brought up to date here when a pass is still pending.
    const QList<FileRow *> &listed_rows();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Band
    {
        int top;
        int bottom;

        bool holds(const QRect &slot) const { return slot.bottom() >= top && slot.top() <= bottom; }
    };

    void _stack_rows();
    // The part of the container, in its own coordinates, whose rows are shown.
    Band _shown_band() const;
    QWidget *_viewport() const;

    QWidget *_area;
    QMargins _margins;
    int _spacing;
    RowsLookup _rows;
    bool _scheduled = false;
    int _placed_height = -1;
    int _next_y = -1;  // where an appended row goes; -1 when no pass has run
    QList<FileRow *> _listed;  // see listed_rows
    bool _listed_stale = true;  // the list changed since _listed was made
};

}  // namespace velmora
