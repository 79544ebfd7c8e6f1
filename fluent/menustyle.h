#pragma once

#include <QProxyStyle>

namespace velmora::fluent {

// Draws pop-up menus the Windows 11 way: a rounded panel with a soft shadow, items with a
// rounded hover fill, icons in the theme's colour and an accent mark beside checked items.
// Everything else goes to the base style.
class MenuStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // One shared instance, owned by the application object.
    static MenuStyle *shared();

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

    // The transparent margin around the panel that holds its shadow, in pixels.
    static constexpr int SHADOW_MARGIN = 8;

private:
    MenuStyle();
    void drawMenuItem(const QStyleOption *option, QPainter *painter) const;
};

}  // namespace velmora::fluent
