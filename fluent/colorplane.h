#pragma once

#include <QWidget>

namespace velmora::fluent {

// The saturation (left to right) and value (bottom to top) square of one hue, with a ring at
// the chosen point. Pressing or dragging chooses.
class ColorPlane final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int hue READ hue WRITE setHue)

public:
    explicit ColorPlane(QWidget *parent);

    int hue() const { return _hue; }
    void setHue(int hue);
    int saturation() const { return _saturation; }
    int value() const { return _value; }
    void setSaturationValue(int saturation, int value);

    QSize sizeHint() const override;

signals:
    // Only for the user's choices, not for the setters.
    void saturationValueChosen(int saturation, int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void chooseAt(const QPoint &point);

    int _hue = 0;
    int _saturation = 255;
    int _value = 255;
};

}  // namespace velmora::fluent
