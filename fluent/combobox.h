#pragma once

#include <QComboBox>

namespace velmora::fluent {

// A Windows 11 drop-down list. With a placeholder (QComboBox::setPlaceholderText) and no
// entry chosen (current index -1) it shows the placeholder in the secondary text colour.
// Its accessible name is the placeholder, else the current text, unless one is set. Keyboard
// focus shows the focus ring.
class ComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString fallbackName() const;

    bool _delegate_set = false;
    bool _keyboardFocus = false;
};

}  // namespace velmora::fluent
