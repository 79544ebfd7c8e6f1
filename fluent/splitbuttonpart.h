#pragma once

#include "fluent/pushbutton.h"

namespace velmora::fluent {

// One half of a split button: an accent-filled push button whose joined side has square
// corners; the arrow half shows only a chevron.
class SplitButtonPart final : public PushButton
{
    Q_OBJECT

public:
    enum class Role { Main, Arrow };

    SplitButtonPart(Role role, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Role _role;
};

}  // namespace velmora::fluent
