#pragma once

#include <QSlider>

namespace velmora::fluent {

// A Windows 11 slider: a thin rail, filled with the accent up to the thumb, and a round thumb
// whose accent centre grows under the pointer. A press anywhere on the rail moves the thumb
// there and keeps dragging it. Keyboard focus shows the focus ring around the whole control.
// Screen readers hear its value as valueText() ("60%"), not as the bare number.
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

    // What follows the number in valueText(): "%" makes 60 read "60%".
    void setValueSuffix(const QString &suffix);
    QString valueSuffix() const { return _valueSuffix; }
    // The current value as the user reads it, for a label beside the slider and screen readers.
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int span() const;
    QPointF thumbCentre() const;

    QString _valueSuffix;
    bool _keyboardFocus = false;
};

}  // namespace velmora::fluent
