#pragma once

#include <QAbstractButton>

namespace velmora::fluent {

// One tab of a Pivot: its text, in the secondary colour unless it is the current tab, which
// also gets the accent indicator under it.
class PivotItem final : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString routeKey READ routeKey CONSTANT)

public:
    PivotItem(const QString &routeKey, const QString &text, QWidget *parent);

    QString routeKey() const { return _routeKey; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _routeKey;
};

}  // namespace velmora::fluent
