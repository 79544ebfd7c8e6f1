#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace velmora::fluent {

// A Windows 11 toggle switch with an optional text beside it: onText while on, offText while
// off (both may be empty). checkedChanged fires once for every change of state, whether by
// click, keyboard or setChecked().
class SwitchButton final : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString onText READ onText WRITE setOnText)
    Q_PROPERTY(QString offText READ offText WRITE setOffText)
    Q_PROPERTY(qreal knobPosition READ knobPosition)

public:
    explicit SwitchButton(QWidget *parent);

    QString onText() const { return _onText; }
    void setOnText(const QString &text);
    QString offText() const { return _offText; }
    void setOffText(const QString &text);

    // 0 at the off end, 1 at the on end; moves with the short animation after a toggle.
    qreal knobPosition() const { return _knobPosition; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void checkedChanged(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &point) const override;
    bool event(QEvent *event) override;

private:
    void showState(bool checked);

    QString _onText;
    QString _offText;
    qreal _knobPosition = 0.0;
    QVariantAnimation *_knobAnimation;
};

}  // namespace velmora::fluent
