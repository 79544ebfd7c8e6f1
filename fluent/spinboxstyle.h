#pragma once

#include <QProxyStyle>

namespace velmora::fluent {

// Lays a spin box out as Windows 11 does: the text field, then two side-by-side step buttons
// at the end. Only the geometry is changed; SpinBox paints itself.
class SpinBoxStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // One shared instance, owned by the application object.
    static SpinBoxStyle *shared();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;

    static constexpr int BUTTON_WIDTH = 28;

private:
    SpinBoxStyle();
};

}  // namespace velmora::fluent
