#pragma once

#include <QLabel>

namespace velmora::fluent {

// A page or section title, large and semibold. Its colour comes from the application palette,
// which the theme replaces, so a caller's own "color:" style sheet still takes precedence.
class TitleLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit TitleLabel(QWidget *parent);
    TitleLabel(const QString &text, QWidget *parent);
};

}  // namespace velmora::fluent
