#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace velmora::fluent {

class InfoBar;
enum class InfoBarPosition;

// The info bars at one place over one parent widget, laid out one after the other from that
// corner or edge; it closes gaps when a bar goes and follows the parent's resizing. It is a
// child of the parent, one per position.
class InfoBarStack final : public QObject
{
    Q_OBJECT

public:
    static InfoBarStack *of(QWidget *parent, InfoBarPosition position);

    void add(InfoBar *bar);
    // Places every bar again: after a bar closed or the parent changed size.
    void relayout();

    static constexpr int MARGIN = 24;
    static constexpr int SPACING = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InfoBarStack(QWidget *parent, InfoBarPosition position);

    QWidget *_parent;
    InfoBarPosition _position;
    QList<QPointer<InfoBar>> _bars;
};

}  // namespace velmora::fluent
