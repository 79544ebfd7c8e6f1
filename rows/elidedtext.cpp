/*
 * Shows a label's stored text cut at the right to the label's content width, refitting whenever
 * the label is resized or its font changes; when the text is cut, the whole text becomes the
 * tooltip.
 */
#include "rows/elidedtext.h"

#include <QEvent>
#include <QLabel>

namespace velmora {

ElidedText::ElidedText(QLabel *label, const QString &text, int min_width)
    : QObject(label)
    , _label(label)
    , _text(text)
{
    QSizePolicy policy = label->sizePolicy();
    // Ignored lets layouts shrink the label below its text's width, and the minimum width sets the
    // floor.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    label->setMinimumWidth(min_width);
    label->setAccessibleName(text);
    label->installEventFilter(this);
    _fit();
}

bool ElidedText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        _fit();
    }
    // The event is only observed, never consumed, so the label still handles it.
    return QObject::eventFilter(watched, event);
}

void ElidedText::_fit()
{
    const QString shown = _label->fontMetrics().elidedText(_text, Qt::ElideRight, _label->contentsRect().width());
    if (_label->text() != shown) {
        _label->setText(shown);
    }
    const QString tooltip = shown == _text ? QString() : _text;
    if (_label->toolTip() != tooltip) {
        _label->setToolTip(tooltip);
    }
}

}  // namespace velmora
