#pragma once

#include <QSlider>

namespace velmora::fluent {

// A Windows 11 slider: a thin rail, filled with the accent up to the thumb, and a round thumb
// whose accent centre grows under the pointer. A press anywhere on the rail moves the thumb
// there and keeps dragging it.
class Slider final : public QSlider
{
    Q_OBJECT

public:
    explicit Slider(QWidget *parent);
    Slider(Qt::Orientation orientation, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The value a press at this point selects.
    int valueAt(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int span() const;
    QPointF thumbCentre() const;
};

}  // namespace velmora::fluent
