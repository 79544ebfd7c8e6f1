#pragma once

#include <QLayout>
#include <QList>

namespace velmora {

// Lays out groups of controls (each a widget with its own row layout) on one line while they
// fit at their minimum widths. When they do not, the groups that stay go first, then the
// groups that move down on lines of their own, each set wrapping again wherever its next
// group would not fit; the bar is as tall as its lines. Every group keeps at least its
// minimum width, so no control of a group is cut or covers another at any width the widest
// group fits in. On each line the groups get their preferred widths while there is room, then
// give up width down to their minimum, the stretching ones first; room left over goes to the
// stretching groups of the line, or, with none, before the first group that keeps right.
class WrapLayout final : public QLayout
{
public:
    enum class Fill { Natural, Stretch, KeepRight };
    enum class Wrap { Stays, MovesDown };

    explicit WrapLayout(QWidget *parent);
    ~WrapLayout() override;

    void addGroup(QWidget *group, Fill fill, Wrap wrap = Wrap::Stays);
    // Between wrapped lines; spacing() is the room between groups on a line.
    void setLineSpacing(int spacing);
    // How many lines the shown groups take at a given width of the layout's widget.
    int lineCount(int width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        Fill fill;
        Wrap wrap;
    };
    using Line = QList<int>;  // indices into _entries

    // The shown groups, broken into lines that fit `inner_width`.
    QList<Line> _lines(int inner_width) const;
    int _line_height(const Line &line) const;
    // Places the groups of one line within `row`.
    void _place_line(const Line &line, const QRect &row) const;

    QList<Entry> _entries;
    int _line_spacing = -1;
};

}  // namespace velmora
