#pragma once

#include <QSpinBox>

namespace velmora::fluent {

// A Windows 11 number box: a text field with step buttons (down, up) at its end.
class SpinBox final : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

}  // namespace velmora::fluent
