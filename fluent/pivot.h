#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace velmora::fluent {

class PivotItem;

// A tab strip of items keyed by name, one exclusive group: exactly one item, the current one,
// is checked. Choosing an item (click, keyboard, its accessible press or toggle action, or
// setCurrentItem) makes it current and emits currentItemChanged with its key; choosing the
// current item again emits nothing and leaves it checked. Screen readers see a page tab list
// whose one selected tab is the current item.
class Pivot final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentRouteKey READ currentRouteKey WRITE setCurrentItem NOTIFY currentItemChanged)

public:
    explicit Pivot(QWidget *parent);

    // Adds a tab at the end; the first tab added becomes current without a signal.
    PivotItem *addItem(const QString &routeKey, const QString &text);
    PivotItem *item(const QString &routeKey) const;
    // Every item, in strip order.
    const std::vector<PivotItem *> &items() const { return _items; }
    void setItemText(const QString &routeKey, const QString &text);

    QString currentRouteKey() const { return _currentKey; }
    void setCurrentItem(const QString &routeKey);

signals:
    void currentItemChanged(const QString &routeKey);

private:
    void onItemToggled(PivotItem *toggled, bool checked);

    QHBoxLayout *_layout;
    std::vector<PivotItem *> _items;
    QString _currentKey;
    bool _settingChecks = false;
};

}  // namespace velmora::fluent
