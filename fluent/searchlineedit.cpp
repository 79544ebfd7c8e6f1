/*
 * Adds a trailing search action to a LineEdit; both that action and the Return key emit
 * searchRequested with the current text, which may be empty.
 */
#include "fluent/searchlineedit.h"

#include "fluent/icons.h"

#include <QAction>

namespace velmora::fluent {

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : LineEdit(parent)
{
    QAction *search = addAction(fluent::icon(FluentIcon::Search), QLineEdit::TrailingPosition);
    search->setText(tr("Search"));
    search->setToolTip(tr("Search"));
    connect(search, &QAction::triggered, this, [this] { emit searchRequested(text()); });
    connect(this, &QLineEdit::returnPressed, this, [this] { emit searchRequested(text()); });
}

}  // namespace velmora::fluent
