#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace velmora::fluent {

class PivotItem;

// A tab strip of items keyed by name. Choosing an item (click, keyboard or
// setCurrentItem) makes it current and emits currentItemChanged with its key; choosing the
// current item again emits nothing.
class Pivot final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentRouteKey READ currentRouteKey WRITE setCurrentItem NOTIFY currentItemChanged)

public:
    explicit Pivot(QWidget *parent);

    // Adds a tab at the end; the first tab added becomes current without a signal.
    PivotItem *addItem(const QString &routeKey, const QString &text);
    PivotItem *item(const QString &routeKey) const;
    void setItemText(const QString &routeKey, const QString &text);

    QString currentRouteKey() const { return _currentKey; }
    void setCurrentItem(const QString &routeKey);

signals:
    void currentItemChanged(const QString &routeKey);

private:
    QHBoxLayout *_layout;
    std::vector<PivotItem *> _items;
    QString _currentKey;
};

}  // namespace velmora::fluent
