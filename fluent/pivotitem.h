#pragma once

#include <QAbstractButton>

namespace velmora::fluent {

// One tab of a Pivot: its text, in the secondary colour unless it is the current tab, which
// also gets the accent indicator under it. Keyboard focus shows the focus ring.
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
    void focusInEvent(QFocusEvent *event) override;

private:
    QString _routeKey;
    bool _keyboardFocus = false;
};

// Gives screen readers the tab strip as a page tab list and each item as a page tab that
// reports itself selected only while current and whose press and toggle actions make it
// current. Installed once per process; the Pivot does it.
void installPivotAccessibility();

}  // namespace velmora::fluent
