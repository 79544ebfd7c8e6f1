#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velmora {

// Turns a mouse press on a plain widget (a label) into an action. Without an action the press
// is left alone and travels on to the widget's parent as usual. Owned by the widget it watches.
class PressFilter final : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    explicit PressFilter(QWidget *target, Action action = {});

    void set_action(Action action);
    bool has_action() const { return static_cast<bool>(_action); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Action _action;
};

}  // namespace velmora
