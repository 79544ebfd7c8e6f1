#include "fluent/infobarstack.h"

#include "fluent/infobar.h"

#include <QEvent>
#include <QWidget>

namespace velmora::fluent {

InfoBarStack *InfoBarStack::of(QWidget *parent, InfoBarPosition position)
{
    const QString name = QStringLiteral("_fluent_info_bar_stack_%1").arg(static_cast<int>(position));
    if (auto *existing = parent->findChild<InfoBarStack *>(name, Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    auto *stack = new InfoBarStack(parent, position);
    stack->setObjectName(name);
    return stack;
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
    connect(bar, &QObject::destroyed, this, [this] {
        _bars.removeAll(nullptr);
        relayout();
    });
    relayout();
}

void InfoBarStack::relayout()
{
    const bool fromBottom = _position == InfoBarPosition::BottomRight || _position == InfoBarPosition::Bottom
        || _position == InfoBarPosition::BottomLeft;
    int offset = MARGIN;
    for (const QPointer<InfoBar> &bar : qAsConst(_bars)) {
        if (bar.isNull()) {
            continue;
        }
        const QSize size = bar->size();
        int x = MARGIN;
        switch (_position) {
        case InfoBarPosition::TopRight:
        case InfoBarPosition::BottomRight:
            x = _parent->width() - size.width() - MARGIN;
            break;
        case InfoBarPosition::Top:
        case InfoBarPosition::Bottom:
            x = (_parent->width() - size.width()) / 2;
            break;
        case InfoBarPosition::TopLeft:
        case InfoBarPosition::BottomLeft:
            break;
        }
        const int y = fromBottom ? _parent->height() - offset - size.height() : offset;
        bar->move(qMax(0, x), y);
        bar->raise();
        offset += size.height() + SPACING;
    }
}

bool InfoBarStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _parent && event->type() == QEvent::Resize) {
        relayout();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::fluent
