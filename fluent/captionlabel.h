#pragma once

#include <QLabel>

namespace velmora::fluent {

// Small secondary text: sizes, hints, values beside sliders. Its colour comes from the
// application palette, which the theme replaces, so a caller's own "color:" style sheet still
// takes precedence.
class CaptionLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent);
    CaptionLabel(const QString &text, QWidget *parent);
};

}  // namespace velmora::fluent
