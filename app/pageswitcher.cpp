/*
 * Runs the page switch as a sequential group of two parallel stages. Each stage is made of
 * QVariantAnimation steps that pass their values through QPointer-guarded lambdas to a page's
 * position or to its opacity effect. `_stack_anim_group` holds the running group and also acts as
 * the busy flag. When the group finishes, the flag is cleared, the stack index changes, every page
 * is reset to the origin with no effect, and `switched` is emitted.
 */
#include "app/pageswitcher.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>
#include <QSequentialAnimationGroup>
#include <QStackedWidget>

#include <functional>

namespace velmora {

namespace {

// A step that moves a value and hands it to `apply`. Pages are reached through QPointers, not
// as property-animation targets: the settings page may be rebuilt (deleted) while it slides,
// and the switch must still run to its end.
QVariantAnimation *step(const QVariant &from, const QVariant &to, int duration_ms, QEasingCurve::Type curve,
                        QObject *parent, std::function<void(const QVariant &)> apply)
{
    // Parented to its stage group, so it is deleted along with the top group, which deletes itself
    // when it stops.
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration_ms);
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, std::move(apply));
    return animation;
}

std::function<void(const QVariant &)> moveTo(QWidget *page)
{
    return [target = QPointer<QWidget>(page)](const QVariant &position) {
        if (target) {
            target->move(position.toPoint());
        }
    };
}

std::function<void(const QVariant &)> fadeTo(QGraphicsOpacityEffect *effect)
{
    return [target = QPointer<QGraphicsOpacityEffect>(effect)](const QVariant &opacity) {
        if (target) {
            target->setOpacity(opacity.toReal());
        }
    };
}

}  // namespace

PageSwitcher::PageSwitcher(QStackedWidget *stack, QObject *parent)
    : QObject(parent)
    , _stack(stack)
{
}

bool PageSwitcher::is_switching() const
{
    return _stack_anim_group != nullptr;
}

void PageSwitcher::toggle_settings_panel()
{
    if (_stack == nullptr || is_switching()) {
        return;
    }
    // Closing only from index 1; from any other index the switch opens index 1.
    const bool closing = _stack->currentIndex() == 1;
    const int target = closing ? 0 : 1;
    QWidget *old_page = _stack->currentWidget();
    QWidget *new_page = _stack->widget(target);
    if (old_page == nullptr || new_page == nullptr || old_page == new_page) {
        return;
    }

    // Each page takes ownership of its effect; clearing the effect at the end deletes it.
    auto *new_effect = new QGraphicsOpacityEffect(new_page);
    auto *old_effect = new QGraphicsOpacityEffect(old_page);
    new_page->setGraphicsEffect(new_effect);
    old_page->setGraphicsEffect(old_effect);

    const int width = _stack->width();
    // With a width of 800 the offset is 100. Opening starts the new page at x=100 and sends the
    // old page to x=-100; closing mirrors both.
    const int offset = width / 8;
    new_page->setGeometry(0, 0, width, _stack->height());
    const QPoint start(closing ? -offset : offset, 0);
    const QPoint exit(closing ? offset : -offset, 0);
    new_page->move(start);
    // Opacity is set to zero before show, so the new page does not flash at full opacity; raise
    // puts it above the old page.
    new_effect->setOpacity(0.0);
    new_page->show();
    new_page->raise();

    auto *group = new QSequentialAnimationGroup(this);
    auto *out = new QParallelAnimationGroup(group);
    out->addAnimation(step(old_page->pos(), exit, OUT_MS, QEasingCurve::InCubic, out, moveTo(old_page)));
    out->addAnimation(step(1.0, 0.0, OUT_MS, QEasingCurve::Linear, out, fadeTo(old_effect)));
    auto *in = new QParallelAnimationGroup(group);
    in->addAnimation(step(start, QPoint(0, 0), IN_MS, QEasingCurve::OutQuint, in, moveTo(new_page)));
    in->addAnimation(step(0.0, 1.0, IN_MS, QEasingCurve::Linear, in, fadeTo(new_effect)));
    group->addAnimation(out);
    group->addAnimation(in);
    _stack_anim_group = group;
    // `target` is captured here, so the finish handler sets the index chosen at start.
    connect(group, &QAbstractAnimation::finished, this, [this, target] { _on_stack_anim_finished(target); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageSwitcher::_on_stack_anim_finished(int target_index)
{
    // Cleared first, so a toggle requested from a `switched` handler is not refused as busy.
    _stack_anim_group = nullptr;
    if (_stack == nullptr) {
        return;
    }
    _stack->setCurrentIndex(target_index);
    for (int index = 0; index < _stack->count(); ++index) {
        QWidget *page = _stack->widget(index);
        // Resets every page, not just the two that moved, and removes their effects.
        page->move(0, 0);
        page->setGraphicsEffect(nullptr);
    }
    emit switched(target_index);
}

}  // namespace velmora
