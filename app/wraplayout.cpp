/*
 * Lays widgets out as groups on one or more lines. Each group is tagged with how it takes spare
 * width and whether it may move to a later line. _lines picks the line breaks from minimum widths
 * and is rerun by lineCount, heightForWidth and setGeometry, so all three agree at any width.
 * setGeometry walks the lines top to bottom, sizes each by its tallest size hint and hands it to
 * _place_line, which shares the line's width among its groups. _entries keeps insertion order, and
 * the destructor deletes every item still held.
 */
#include "app/wraplayout.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace velmora {

WrapLayout::WrapLayout(QWidget *parent)
    : QLayout(parent)
{
}

WrapLayout::~WrapLayout()
{
    // takeAt(0) returns null once _entries is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void WrapLayout::addGroup(QWidget *group, Fill fill, Wrap wrap)
{
    // Reparents the group to the layout's widget before its QWidgetItem is stored.
    addChildWidget(group);
    _entries.append({new QWidgetItem(group), fill, wrap});
    invalidate();
}

void WrapLayout::setLineSpacing(int spacing)
{
    _line_spacing = spacing;
    invalidate();
}

void WrapLayout::addItem(QLayoutItem *item)
{
    // Items added through the plain QLayout interface act as natural-width groups that stay on the
    // first lines.
    _entries.append({item, Fill::Natural, Wrap::Stays});
    invalidate();
}

QLayoutItem *WrapLayout::itemAt(int index) const
{
    return index >= 0 && index < _entries.size() ? _entries.at(index).item : nullptr;
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= _entries.size()) {
        return nullptr;
    }
    QLayoutItem *item = _entries.takeAt(index).item;
    invalidate();
    return item;
}

int WrapLayout::count() const
{
    return _entries.size();
}

QList<WrapLayout::Line> WrapLayout::_lines(int inner_width) const
{
    Line shown;
    int total = 0;
    for (int i = 0; i < _entries.size(); ++i) {
        if (!_entries.at(i).item->isEmpty()) {
            // Only non-empty items take part, and a gap is counted only between two of them.
            // Example: minimums 100 and 80 with spacing 6 total 186, so they share one line at an
            // inner width of 200.
            total += (shown.isEmpty() ? 0 : spacing()) + _entries.at(i).item->minimumSize().width();
            shown.append(i);
        }
    }
    if (shown.isEmpty()) {
        return {};
    }
    if (total <= inner_width) {
        return {shown};
    }
    QList<Line> lines;
    // Stays entries are broken first and MovesDown entries second. new_line resets per pass, so
    // the first MovesDown group always opens a fresh line. A group wider than inner_width still
    // gets a line of its own.
    for (const Wrap wrap : {Wrap::Stays, Wrap::MovesDown}) {
        bool new_line = true;
        int used = 0;
        for (int i : std::as_const(shown)) {
            if (_entries.at(i).wrap != wrap) {
                continue;
            }
            const int width = _entries.at(i).item->minimumSize().width();
            if (new_line || used + spacing() + width > inner_width) {
                lines.append(Line());
                used = width;
                new_line = false;
            } else {
                used += spacing() + width;
            }
            lines.last().append(i);
        }
    }
    return lines;
}

int WrapLayout::_line_height(const Line &line) const
{
    int height = 0;
    for (int index : line) {
        height = std::max(height, _entries.at(index).item->sizeHint().height());
    }
    return height;
}

int WrapLayout::lineCount(int width) const
{
    const QMargins margins = contentsMargins();
    return _lines(width - margins.left() - margins.right()).size();
}

QSize WrapLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const Entry &entry : _entries) {
        if (entry.item->isEmpty()) {
            continue;
        }
        width += entry.item->sizeHint().width();
        height = std::max(height, entry.item->sizeHint().height());
        ++shown;
    }
    width += std::max(0, shown - 1) * spacing();
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize WrapLayout::minimumSize() const
{
    // As narrow as the widest group, each group on a line of its own.
    int width = 0;
    for (const Entry &entry : _entries) {
        if (!entry.item->isEmpty()) {
            width = std::max(width, entry.item->minimumSize().width());
        }
    }
    const QMargins margins = contentsMargins();
    width += margins.left() + margins.right();
    // Height is computed at that minimum width, so the layout never reports less height than its
    // narrowest arrangement needs.
    return {width, heightForWidth(width)};
}

Qt::Orientations WrapLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool WrapLayout::hasHeightForWidth() const
{
    return true;
}

int WrapLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const QList<Line> lines = _lines(width - margins.left() - margins.right());
    int height = margins.top() + margins.bottom();
    for (const Line &line : lines) {
        height += _line_height(line);
    }
    // A negative _line_spacing, the default -1, falls back to spacing() between lines.
    return height + std::max(0, static_cast<int>(lines.size()) - 1) * (_line_spacing >= 0 ? _line_spacing : spacing());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    int y = inner.top();
    for (const Line &line : _lines(inner.width())) {
        const int height = _line_height(line);
        _place_line(line, QRect(inner.left(), y, inner.width(), height));
        y += height + (_line_spacing >= 0 ? _line_spacing : spacing());
    }
}

void WrapLayout::_place_line(const Line &line, const QRect &row) const
{
    QList<int> widths;
    int preferred_total = 0;
    int stretching = 0;
    for (int index : line) {
        const Entry &entry = _entries.at(index);
        const int preferred = std::max(entry.item->sizeHint().width(), entry.item->minimumSize().width());
        widths.append(preferred);
        preferred_total += preferred;
        stretching += entry.fill == Fill::Stretch ? 1 : 0;
    }
    // Room excludes the gaps between groups, so extra is the width left after every preferred
    // width.
    const int room = row.width() - std::max(0, static_cast<int>(line.size()) - 1) * spacing();
    int extra = room - preferred_total;

    // Too little room: the stretching groups give up width first, then the others, each never
    // below its minimum. A line holding a group wider than the whole row keeps its minimum.
    for (const bool stretching_pass : {true, false}) {
        // A give is capped at the amount above the group's minimum, so extra can stay negative
        // after both passes when even minimums do not fit.
        for (int k = 0; k < line.size() && extra < 0; ++k) {
            const Entry &entry = _entries.at(line.at(k));
            if ((entry.fill == Fill::Stretch) != stretching_pass) {
                continue;
            }
            const int give = std::min(-extra, widths.at(k) - entry.item->minimumSize().width());
            widths[k] -= give;
            extra += give;
        }
    }

    int gap_before_right = 0;
    if (extra > 0) {
        if (stretching > 0) {
            int left_over = extra;
            for (int k = 0; k < line.size(); ++k) {
                if (_entries.at(line.at(k)).fill == Fill::Stretch) {
                    // Dividing by the count still to serve, then decrementing it, hands the
                    // remainder to the last group. Example: extra 10 over three stretching groups
                    // gives 3, 3 and 4.
                    const int share = left_over / stretching--;
                    widths[k] += share;
                    left_over -= share;
                }
            }
        } else {
            // With no stretching group, the spare width opens before the first KeepRight group.
            // Without one, it stays unused at the line's right end.
            gap_before_right = extra;
        }
    }

    int x = row.left();
    bool gap_given = false;
    for (int k = 0; k < line.size(); ++k) {
        const Entry &entry = _entries.at(line.at(k));
        if (entry.fill == Fill::KeepRight && !gap_given) {
            x += gap_before_right;
            gap_given = true;
        }
        // A group is never taller than its row and is centred vertically within it.
        const int height = std::min(row.height(), entry.item->sizeHint().height());
        entry.item->setGeometry(QRect(x, row.top() + (row.height() - height) / 2, widths.at(k), height));
        x += widths.at(k) + spacing();
    }
}

}  // namespace velmora
