#pragma once

#include "fluent/lineedit.h"

namespace velmora {

// A text box that says when its text cannot be used: an outline in the theme's error colour,
// and the reason as its tooltip and accessible description. The owner checks the text and
// hands the reason in.
class CheckedLineEdit final : public fluent::LineEdit
{
    Q_OBJECT

public:
    explicit CheckedLineEdit(QWidget *parent);

    // Why the text cannot be used, in the user's language; empty when it can.
    void set_problem(const QString &reason);
    QString problem() const { return _problem; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _problem;
};

}  // namespace velmora
