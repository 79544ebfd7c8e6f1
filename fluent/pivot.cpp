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
}

PivotItem *Pivot::addItem(const QString &routeKey, const QString &text)
{
    auto *pivotItem = new PivotItem(routeKey, text, this);
    _layout->addWidget(pivotItem);
    _items.push_back(pivotItem);
    connect(pivotItem, &QAbstractButton::clicked, this, [this, routeKey] { setCurrentItem(routeKey); });
    if (_currentKey.isEmpty()) {
        _currentKey = routeKey;
        pivotItem->setChecked(true);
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
    // A click unchecks a checkable button first; every item is set again either way.
    for (PivotItem *candidate : _items) {
        candidate->setChecked(candidate->routeKey() == routeKey);
    }
    if (routeKey == _currentKey) {
        return;
    }
    _currentKey = routeKey;
    emit currentItemChanged(routeKey);
}

}  // namespace velmora::fluent
