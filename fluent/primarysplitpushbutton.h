#pragma once

#include <QPointer>
#include <QWidget>

class QMenu;

namespace velmora::fluent {

class SplitButtonPart;

// A primary action with a drop-down part: the main part emits clicked(); the arrow part
// opens the flyout menu with its top-left corner at the whole button's bottom-left corner.
// The button sizes itself to its caption.
class PrimarySplitPushButton final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit PrimarySplitPushButton(QWidget *parent);
    PrimarySplitPushButton(const QString &text, QWidget *parent);

    QString text() const;
    void setText(const QString &text);
    void setIcon(const QIcon &icon);

    // The menu is not owned; give it a parent (typically the window).
    void setFlyout(QMenu *menu);
    QMenu *flyout() const { return _flyout; }
    // Where the flyout opens, in global coordinates.
    QPoint flyoutPosition() const;
    void showFlyout();

    SplitButtonPart *mainPart() const { return _main; }
    SplitButtonPart *arrowPart() const { return _arrow; }

signals:
    void clicked();
    void dropDownClicked();

private:
    SplitButtonPart *_main;
    SplitButtonPart *_arrow;
    QPointer<QMenu> _flyout;
};

}  // namespace velmora::fluent
