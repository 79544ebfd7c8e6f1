#pragma once

#include "fluent/lineedit.h"

namespace velmora::fluent {

// A text box with a search button at its end; the button and the Return key emit
// searchRequested with the current text. Filtering as one types uses textChanged.
class SearchLineEdit final : public LineEdit
{
    Q_OBJECT

public:
    explicit SearchLineEdit(QWidget *parent);

signals:
    void searchRequested(const QString &text);
};

}  // namespace velmora::fluent
