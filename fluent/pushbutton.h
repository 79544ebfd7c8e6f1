#pragma once

#include <QPushButton>

namespace velmora::fluent {

// How a button is filled: the standard face, the accent face of primary actions, or no face
// until the pointer is over it.
enum class ButtonKind { Standard, Primary, Transparent };

// A Windows 11 push button: 32 px high, rounded, the lower edge a shade darker, an optional
// icon (recoloured for the theme) before the text, and a chevron when it carries a menu.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent);
    PushButton(const QString &text, QWidget *parent);
    PushButton(const QIcon &icon, const QString &text, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    ButtonKind kind() const { return _kind; }

protected:
    PushButton(ButtonKind kind, const QIcon &icon, const QString &text, QWidget *parent);

    // Sides that meet a neighbour and so keep square corners (the parts of a split button).
    void setJoinedEdges(Qt::Edges edges);
    // Draw the drop-down chevron even without a QMenu (a split button's arrow part).
    void setShowsChevron(bool shows);

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    struct Face
    {
        QColor fill;
        QColor stroke;
        QColor bottomStroke;
        QColor text;
        QIcon::Mode iconMode;
    };
    Face face() const;
    bool showsChevron() const;
    int textWidth() const;

    ButtonKind _kind;
    Qt::Edges _joinedEdges;
    bool _showsChevron = false;
    bool _keyboardFocus = false;
};

}  // namespace velmora::fluent
