#pragma once

#include <QLineEdit>

namespace velmora::fluent {

// A Windows 11 text box: rounded, a line along the bottom that turns into a 2 px accent line
// while the box has focus. The placeholder is its accessible name unless one is set.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

}  // namespace velmora::fluent
