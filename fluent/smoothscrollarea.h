#pragma once

#include <QScrollArea>

class QPropertyAnimation;

namespace velmora::fluent {

// A scroll area whose mouse wheel glides: each notch adds its lines to a target that the
// view moves to over a short animation; touchpads' pixel scrolling passes straight through.
// Frameless, with slim scroll bars and a see-through viewport.
class SmoothScrollArea final : public QScrollArea
{
    Q_OBJECT

public:
    explicit SmoothScrollArea(QWidget *parent);

    // Where the running glide ends, or the current position when none runs.
    int verticalTarget() const;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void glide(QScrollBar *bar, QPropertyAnimation *animation, int distance);

    QPropertyAnimation *_vertical;
    QPropertyAnimation *_horizontal;
};

}  // namespace velmora::fluent
