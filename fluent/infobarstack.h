#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QRect;
class QWidget;

namespace velmora::fluent {

class InfoBar;
enum class InfoBarPosition;

// The info bars at one place over one parent widget, laid out one after the other from that
// corner or edge; it closes gaps when a bar goes and follows the parent's resizing. It is a
// child of the parent, one per position.
//
// A window may name the part of itself where bars cover nothing the user needs
// (placeWithin): while that area is visible, every bar over the window gathers at the chosen
// place over the area, whatever place it asked for; while it is hidden, bars go where they
// asked, over the whole window.
class InfoBarStack final : public QObject
{
    Q_OBJECT

public:
    static InfoBarStack *of(QWidget *parent, InfoBarPosition position);
    // The stack a bar asking for `position` over `parent` joins, once any area is taken into
    // account.
    static InfoBarStack *forBar(QWidget *parent, InfoBarPosition position);
    // Bars over `parent` gather at `position` over `area`, a widget inside the parent, while
    // the area is visible. The area may go away first: bars then go where they asked.
    static void placeWithin(QWidget *parent, QWidget *area, InfoBarPosition position);

    void add(InfoBar *bar);
    // Places every bar again: after a bar closed or the parent or area changed size.
    void relayout();

    static constexpr int MARGIN = 24;
    static constexpr int SPACING = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InfoBarStack(QWidget *parent, InfoBarPosition position);
    // The rectangle, in the parent's coordinates, the bars are laid out in.
    QRect frame() const;
    void watchArea();

    QWidget *_parent;
    InfoBarPosition _position;
    // Plain pointers, each removed when its bar closes or is destroyed: a QPointer would be
    // cast back to InfoBar while the bar's QWidget part announces its destruction.
    QList<InfoBar *> _bars;
    QPointer<QWidget> _watchedArea;
};

}  // namespace velmora::fluent
