/*
 * Arranges the info bars over one parent widget into columns, with one InfoBarStack per position,
 * found among the parent's direct children by a name built from the position. A named Placement
 * child can send every new bar to one position over a visible area inside the parent, and forBar
 * picks the stack with that in mind. add records a bar, drops it when it closes or is destroyed,
 * starts watching the area and lays the bars out again. relayout lines the bars up from the top or
 * bottom of frame(), and event filters on the parent and the area call it again when their
 * geometry or visibility changes.
 */
#include "fluent/infobarstack.h"

#include "fluent/infobar.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

namespace velmora::fluent {

namespace {

const char *const PLACEMENT_NAME = "_fluent_info_bar_placement";

// Where a window wants its bars: a child of the window, found by name.
class Placement final : public QObject
{
public:
    // The placement is a child of parent and is deleted with it; area is a QPointer, so it reads
    // null once the area is destroyed.
    Placement(QWidget *parent, QWidget *area, InfoBarPosition position)
        : QObject(parent)
        , area(area)
        , position(position)
    {
        setObjectName(QString::fromLatin1(PLACEMENT_NAME));
    }

    QPointer<QWidget> area;
    InfoBarPosition position;
};

Placement *placementOf(const QWidget *parent)
{
    // Only direct children are searched, so a placement set on a nested widget does not affect
    // bars over its ancestors.
    return parent->findChild<Placement *>(QString::fromLatin1(PLACEMENT_NAME), Qt::FindDirectChildrenOnly);
}

// The area bars gather over now, or null when they go where they asked.
QWidget *shownArea(const QWidget *parent)
{
    const Placement *placement = placementOf(parent);
    if (placement == nullptr || placement->area.isNull() || !placement->area->isVisible()) {
        return nullptr;
    }
    return placement->area;
}

}  // namespace

InfoBarStack *InfoBarStack::of(QWidget *parent, InfoBarPosition position)
{
    // Example: TopRight, the first enumerator, gives "_fluent_info_bar_stack_0".
    const QString name = QStringLiteral("_fluent_info_bar_stack_%1").arg(static_cast<int>(position));
    if (auto *existing = parent->findChild<InfoBarStack *>(name, Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    // The new stack is a child of parent, so later calls with the same position find it instead of
    // making another.
    auto *stack = new InfoBarStack(parent, position);
    stack->setObjectName(name);
    return stack;
}

InfoBarStack *InfoBarStack::forBar(QWidget *parent, InfoBarPosition position)
{
    if (shownArea(parent) != nullptr) {
        // The placement's position overrides the requested one: a bar asking for Bottom joins the
        // TopRight stack while a TopRight area is visible.
        return of(parent, placementOf(parent)->position);
    }
    return of(parent, position);
}

void InfoBarStack::placeWithin(QWidget *parent, QWidget *area, InfoBarPosition position)
{
    // Deleting the old placement keeps at most one, so placementOf finds it without ambiguity.
    // Bars already in a stack stay in it; only bars that join later are routed by the new
    // placement.
    delete placementOf(parent);
    new Placement(parent, area, position);
}

InfoBarStack::InfoBarStack(QWidget *parent, InfoBarPosition position)
    : QObject(parent)
    , _parent(parent)
    , _position(position)
{
    parent->installEventFilter(this);
}

void InfoBarStack::add(InfoBar *bar)
{
    _bars.append(bar);
    // The bar leaves the stack as soon as it starts to go, so later bars move up at once.
    connect(bar, &InfoBar::closed, this, [this, bar] {
        _bars.removeAll(bar);
        relayout();
    });
    connect(bar, &QObject::destroyed, this, [this, bar] {
        _bars.removeAll(bar);
        relayout();
    });
    // Checked on every add, because placeWithin may have named a new area since the last bar
    // joined.
    watchArea();
    relayout();
}

void InfoBarStack::watchArea()
{
    const Placement *placement = placementOf(_parent);
    QWidget *area = placement != nullptr ? placement->area.data() : nullptr;
    // When the area is unchanged nothing happens, so the area never gets a second filter.
    if (area == _watchedArea) {
        return;
    }
    if (!_watchedArea.isNull()) {
        _watchedArea->removeEventFilter(this);
    }
    _watchedArea = area;
    if (area != nullptr) {
        area->installEventFilter(this);
    }
}

QRect InfoBarStack::frame() const
{
    if (const QWidget *area = shownArea(_parent)) {
        // The area's origin is mapped into the parent's coordinates, which are the ones the bars
        // are moved in.
        return QRect(area->mapTo(_parent, QPoint(0, 0)), area->size());
    }
    return _parent->rect();
}

void InfoBarStack::relayout()
{
    const bool fromBottom = _position == InfoBarPosition::BottomRight || _position == InfoBarPosition::Bottom
        || _position == InfoBarPosition::BottomLeft;
    const QRect within = frame();
    // The first bar sits MARGIN (24) from the edge; each bar then adds its height plus SPACING
    // (8).
    int offset = MARGIN;
    for (InfoBar *bar : qAsConst(_bars)) {
        const QSize size = bar->size();
        int x = within.left() + MARGIN;
        switch (_position) {
        case InfoBarPosition::TopRight:
        case InfoBarPosition::BottomRight:
            // Example in an 800-wide frame with its left edge at 0 and a 420-wide bar: right gives
            // 800 − 420 − 24 = 356, centred gives (800 − 420) / 2 = 190, and left keeps 24.
            x = within.left() + within.width() - size.width() - MARGIN;
            break;
        case InfoBarPosition::Top:
        case InfoBarPosition::Bottom:
            x = within.left() + (within.width() - size.width()) / 2;
            break;
        case InfoBarPosition::TopLeft:
        case InfoBarPosition::BottomLeft:
            break;
        }
        // From the bottom of a 600-high frame with 48-high bars, the first bar goes at 600 − 24 −
        // 48 = 528. The offset becomes 80, so the second bar goes at 472.
        const int y = fromBottom ? within.top() + within.height() - offset - size.height() : within.top() + offset;
        // A bar wider than the frame starts at the frame's left edge rather than past it.
        bar->move(qMax(within.left(), x), y);
        bar->raise();
        offset += size.height() + SPACING;
    }
}

bool InfoBarStack::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The parent's own moves are ignored, since bars are placed in its coordinates. The area's
    // moves and visibility do matter, because they change frame().
    if (watched == _parent && type == QEvent::Resize) {
        relayout();
    } else if (watched == _watchedArea
               && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)) {
        relayout();
    }
    // Events pass on unchanged; the stack only watches them.
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::fluent
