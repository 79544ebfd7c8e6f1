#include "fluent/pivot.h"

#include "fluent/pivotitem.h"

#include <QHBoxLayout>

namespace velmora::fluent {

Pivot::Pivot(QWidget *parent)
    : QWidget(parent)
    , _layout(new QHBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Tabs"));
    installPivotAccessibility();
}

PivotItem *Pivot::addItem(const QString &routeKey, const QString &text)
{
    auto *pivotItem = new PivotItem(routeKey, text, this);
    _layout->addWidget(pivotItem);
    _items.push_back(pivotItem);
    // Toggling covers what a click does and what a screen reader's toggle action does, which
    // checks or unchecks the item without a click.
    connect(pivotItem, &QAbstractButton::toggled, this,
            [this, pivotItem](bool checked) { onItemToggled(pivotItem, checked); });
    if (_currentKey.isEmpty()) {
        _currentKey = routeKey;
        _settingChecks = true;
        pivotItem->setChecked(true);
        _settingChecks = false;
    }
    return pivotItem;
}

PivotItem *Pivot::item(const QString &routeKey) const
{
    for (PivotItem *candidate : _items) {
        if (candidate->routeKey() == routeKey) {
            return candidate;
        }
    }
    return nullptr;
}

void Pivot::setItemText(const QString &routeKey, const QString &text)
{
    if (PivotItem *found = item(routeKey)) {
        found->setText(text);
        found->updateGeometry();
    }
}

void Pivot::setCurrentItem(const QString &routeKey)
{
    if (item(routeKey) == nullptr) {
        return;
    }
    const bool changed = routeKey != _currentKey;
    _currentKey = routeKey;
    _settingChecks = true;
    for (PivotItem *candidate : _items) {
        candidate->setChecked(candidate->routeKey() == routeKey);
    }
    _settingChecks = false;
    if (changed) {
        emit currentItemChanged(routeKey);
    }
}

void Pivot::onItemToggled(PivotItem *toggled, bool checked)
{
    if (_settingChecks) {
        return;
    }
    if (checked) {
        setCurrentItem(toggled->routeKey());
    } else if (toggled->routeKey() == _currentKey) {
        // Unchecking the current tab (a click on it, a toggle action) leaves no tab current:
        // it stays checked instead.
        _settingChecks = true;
        toggled->setChecked(true);
        _settingChecks = false;
    }
}

}  // namespace velmora::fluent
