#pragma once

#include <QLabel>

namespace velmora::fluent {

// Running text in the body size. Its colour comes from the application palette,
// which the theme replaces, so a caller's own "color:" style sheet still takes precedence.
class BodyLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit BodyLabel(QWidget *parent);
    BodyLabel(const QString &text, QWidget *parent);
};

}  // namespace velmora::fluent
