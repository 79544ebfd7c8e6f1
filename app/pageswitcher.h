#pragma once

#include <QObject>
#include <QPointer>

class QSequentialAnimationGroup;
class QStackedWidget;

namespace velmora {

// Switches a stacked widget between its main page (index 0) and the settings page (index 1)
// with a two-stage animation: the old page slides an eighth of the width away and fades out
// (150 ms), then the new page slides in from the other side and fades in (250 ms). The
// current index changes only when the animation ends. A request made while a switch runs is
// ignored: the index has not changed yet, so a second switch would aim at the same page.
class PageSwitcher final : public QObject
{
    Q_OBJECT

public:
    static constexpr int OUT_MS = 150;
    static constexpr int IN_MS = 250;

    // The switcher does not own the stack; it does nothing once the stack is gone.
    PageSwitcher(QStackedWidget *stack, QObject *parent);

    // The window's toggle_settings_panel.
    void toggle_settings_panel();

    bool is_switching() const;

signals:
    // The stack shows target_index now (after _on_stack_anim_finished).
    void switched(int target_index);

private:
    void _on_stack_anim_finished(int target_index);

    QPointer<QStackedWidget> _stack;
    QPointer<QSequentialAnimationGroup> _stack_anim_group;
};

}  // namespace velmora
