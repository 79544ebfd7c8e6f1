#pragma once

#include "fluent/icons.h"

#include <QToolButton>

namespace velmora::fluent {

// An icon-only button without a face until the pointer is over it. Its accessible name is
// its tooltip, or what its icon stands for when it has none, unless one is set explicitly.
class TransparentToolButton final : public QToolButton
{
    Q_OBJECT

public:
    explicit TransparentToolButton(QWidget *parent);
    TransparentToolButton(const QIcon &icon, QWidget *parent);
    TransparentToolButton(FluentIcon role, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool _keyboardFocus = false;
};

}  // namespace velmora::fluent
