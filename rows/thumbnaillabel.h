#pragma once

#include <QLabel>

namespace velmora {

// The row's thumbnail: a label on a faint rounded tile. Painted by hand rather than with a
// style sheet of its own, which would give every row of a long list its own style object.
// When it takes the keyboard focus (the row decides), it shows the focus ring and Space or
// Enter activates it, as a press does.
class ThumbnailLabel final : public QLabel
{
    Q_OBJECT

public:
    ThumbnailLabel(const QString &text, QWidget *parent);

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool _keyboard_focus = false;
};

}  // namespace velmora
