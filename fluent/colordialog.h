#pragma once

#include "fluent/overlaydialog.h"

#include <QColor>

class QSpinBox;

namespace velmora::fluent {

class ColorPlane;
class ColorPreview;
class HueBar;
class LineEdit;
class PrimaryPushButton;
class PushButton;

// A modal colour picker: a saturation and brightness square, a hue bar, the colour as hex
// text and as red, green and blue numbers, and the old colour beside the new one. After
// exec() returns Accepted, color() is the chosen colour (always opaque).
class ColorDialog final : public OverlayDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    ColorDialog(const QColor &initial, const QString &title, QWidget *parent);

    QColor color() const { return _color; }
    void setColor(const QColor &color);

    LineEdit *hexEdit() const { return _hex; }
    PrimaryPushButton *yesButton() const { return _yes; }
    PushButton *cancelButton() const { return _cancel; }

signals:
    void colorChanged(const QColor &color);

private:
    // Sets the colour and brings every control but the one that made the change in line.
    void choose(const QColor &color, const QObject *source);

    QColor _color;
    int _hue = 0;
    ColorPlane *_plane;
    HueBar *_hueBar;
    ColorPreview *_preview;
    LineEdit *_hex;
    QSpinBox *_red;
    QSpinBox *_green;
    QSpinBox *_blue;
    PrimaryPushButton *_yes;
    PushButton *_cancel;
};

}  // namespace velmora::fluent
