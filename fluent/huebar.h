#pragma once

#include <QWidget>

namespace velmora::fluent {

// A horizontal rainbow from hue 0 to 359 with a ring at the chosen hue. Pressing, dragging
// or the arrow keys choose.
class HueBar final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int hue READ hue WRITE setHue)

public:
    explicit HueBar(QWidget *parent);

    int hue() const { return _hue; }
    void setHue(int hue);

    QSize sizeHint() const override;

signals:
    // Only for the user's choices, not for setHue.
    void hueChosen(int hue);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int hue);

    int _hue = 0;
};

}  // namespace velmora::fluent
