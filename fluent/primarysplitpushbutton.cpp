/*
 * Composes a split button from two SplitButtonPart children laid side by side with no margins or
 * gap. The main part's clicked is forwarded as clicked(); an arrow click emits dropDownClicked()
 * and then pops up the flyout menu, if one is set. Text and icon live on the main part, and their
 * setters re-run geometry on the part and on this fixed-size widget so it resizes to the caption.
 */
#include "fluent/primarysplitpushbutton.h"

#include "fluent/splitbuttonpart.h"

#include <QHBoxLayout>
#include <QMenu>

namespace velmora::fluent {

PrimarySplitPushButton::PrimarySplitPushButton(QWidget *parent)
    : PrimarySplitPushButton(QString(), parent)
{
}

PrimarySplitPushButton::PrimarySplitPushButton(const QString &text, QWidget *parent)
    : QWidget(parent)
    , _main(new SplitButtonPart(SplitButtonPart::Role::Main, this))
    , _arrow(new SplitButtonPart(SplitButtonPart::Role::Arrow, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_main);
    layout->addWidget(_arrow);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    _arrow->setAccessibleName(tr("More options"));
    _arrow->setToolTip(tr("More options"));
    // Signal-to-signal connection: the main part's click is re-emitted unchanged.
    connect(_main, &QPushButton::clicked, this, &PrimarySplitPushButton::clicked);
    connect(_arrow, &QPushButton::clicked, this, [this] {
        // Emitted before the popup, so a handler can still change the menu before it opens.
        emit dropDownClicked();
        showFlyout();
    });
    setText(text);
}

QString PrimarySplitPushButton::text() const
{
    return _main->text();
}

void PrimarySplitPushButton::setText(const QString &text)
{
    _main->setText(text);
    // Both geometry updates are needed: the part's size hint changes, and the composite's fixed
    // size policy must pick it up.
    _main->updateGeometry();
    updateGeometry();
}

void PrimarySplitPushButton::setIcon(const QIcon &icon)
{
    _main->setIcon(icon);
    _main->updateGeometry();
    updateGeometry();
}

void PrimarySplitPushButton::setFlyout(QMenu *menu)
{
    _flyout = menu;
}

QPoint PrimarySplitPushButton::flyoutPosition() const
{
    // The bottom-left corner in global coordinates; for a 32 px high button that is local point
    // (0, 32).
    return mapToGlobal(QPoint(0, height()));
}

void PrimarySplitPushButton::showFlyout()
{
    // The QPointer is null when no menu was set or the menu was deleted, and then the arrow only
    // emits dropDownClicked().
    if (_flyout != nullptr) {
        _flyout->popup(flyoutPosition());
    }
}

}  // namespace velmora::fluent
