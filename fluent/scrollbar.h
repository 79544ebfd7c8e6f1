#pragma once

#include <QScrollBar>

namespace velmora::fluent {

// A slim scroll bar: no arrows or groove, only a rounded handle that widens under the
// pointer. Mouse handling stays Qt's, on the same handle geometry.
class ScrollBar final : public QScrollBar
{
    Q_OBJECT

public:
    ScrollBar(Qt::Orientation orientation, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace velmora::fluent
