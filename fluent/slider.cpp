/*
 * Paints a QSlider as a rail, a filled part up to the thumb and a round thumb, and replaces
 * left-button handling so a press jumps the thumb to the pointer. span(), valueAt() and
 * thumbCentre() share one geometry, with the thumb centre ranging from THUMB / 2 to the length
 * minus THUMB / 2, so painting and hit-testing agree. An accessibility factory, installed once,
 * exposes the slider role, the value interface and the value text with its suffix.
 */
#include "fluent/slider.h"

#include "fluent/accessiblename.h"
#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace velmora::fluent {

namespace {

// Thumb diameter and rail thickness in pixels.
constexpr int THUMB = 20;
constexpr int RAIL = 4;

// What assistive technology sees of a Slider: Qt's slider role and value, with the value's
// text as the slider shows it. Qt's own interface for sliders is private to Qt.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SliderAccessible(Slider *slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Returning the value interface lets assistive technology read and set the value, not only
        // its text.
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value) {
            // The value text carries the suffix: value 40 with suffix "%" reads "40%".
            return slider()->valueText();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    // QSlider clamps the new value to its range.
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    Slider *slider() const { return static_cast<Slider *>(widget()); }
};

QAccessibleInterface *sliderAccessible(const QString &className, QObject *object)
{
    // The class name comes from the meta-object, so only objects whose most-derived class is
    // Slider get this interface.
    if (className == QLatin1String(Slider::staticMetaObject.className()) && object != nullptr
        && object->isWidgetType()) {
        return new SliderAccessible(static_cast<Slider *>(object));
    }
    return nullptr;
}

}  // namespace

Slider::Slider(QWidget *parent)
    : Slider(Qt::Horizontal, parent)
{
}

Slider::Slider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    // A function-local static runs the installation once per process, however many sliders are
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(sliderAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setAttribute(Qt::WA_Hover);
    repaintOnThemeChange(this);
}

void Slider::setValueSuffix(const QString &suffix)
{
    _valueSuffix = suffix;
}

QString Slider::valueText() const
{
    return QString::number(value()) + _valueSuffix;
}

QSize Slider::sizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(200, 24) : QSize(24, 200);
}

QSize Slider::minimumSizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(2 * THUMB, 24) : QSize(24, 2 * THUMB);
}

int Slider::span() const
{
    // Travel of the thumb's leading edge; a 200 px wide slider gives 180, and a slider smaller
    // than the thumb gives 0.
    return qMax(0, (orientation() == Qt::Horizontal ? width() : height()) - THUMB);
}

int Slider::valueAt(const QPoint &point) const
{
    // Vertical positions are measured from the bottom: height 200 and y 50 give 150.
    const int along = orientation() == Qt::Horizontal ? point.x() : height() - point.y();
    // Example: width 200, x 100 and range 0..100 give offset 90 of span 180, so value 50.
    const int offset = qBound(0, along - THUMB / 2, span());
    // Vertical sliders grow upwards, so their positions run from the bottom.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span(), invertedAppearance());
}

QPointF Slider::thumbCentre() const
{
    // sliderPosition() rather than value(), so the thumb follows a drag even when tracking is off.
    const int offset =
        QStyle::sliderPositionFromValue(minimum(), maximum(), sliderPosition(), span(), invertedAppearance());
    if (orientation() == Qt::Horizontal) {
        return {offset + THUMB / 2.0, height() / 2.0};
    }
    // Vertical offsets run up from the bottom, matching valueAt().
    return {width() / 2.0, height() - offset - THUMB / 2.0};
}

void Slider::paintEvent(QPaintEvent *)
{
    refreshAccessibleName(this, toolTip().isEmpty() ? tr("Slider") : toolTip());
    const ColorTokens &t = tokens();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPointF centre = thumbCentre();
    QRectF rail;
    QRectF filled;
    if (orientation() == Qt::Horizontal) {
        // The rail runs between the thumb centre's extremes, from 10 px to the width minus 10.
        rail = QRectF(THUMB / 2.0, (height() - RAIL) / 2.0, width() - THUMB, RAIL);
        // The filled part runs from the rail's start to the thumb centre, or from the centre to
        // the end when inverted; vertical sliders fill from the bottom up.
        filled = invertedAppearance() ? QRectF(QPointF(centre.x(), rail.top()), rail.bottomRight())
                                      : QRectF(rail.topLeft(), QPointF(centre.x(), rail.bottom()));
    } else {
        rail = QRectF((width() - RAIL) / 2.0, THUMB / 2.0, RAIL, height() - THUMB);
        filled = invertedAppearance() ? QRectF(rail.topLeft(), QPointF(rail.right(), centre.y()))
                                      : QRectF(QPointF(rail.left(), centre.y()), rail.bottomRight());
    }
    painter.setBrush(enabled ? t.strongFill : t.textDisabled);
    painter.drawRoundedRect(rail, RAIL / 2.0, RAIL / 2.0);
    painter.setBrush(enabled ? t.accent : t.accentDisabled);
    painter.drawRoundedRect(filled, RAIL / 2.0, RAIL / 2.0);

    // The thumb: a solid disc with an outline and an accent centre.
    const QColor disc = isDarkTheme() ? QColor(0x45, 0x45, 0x45) : QColor(0xff, 0xff, 0xff);
    painter.setPen(QPen(t.controlStroke, 1.0));
    painter.setBrush(disc);
    painter.drawEllipse(centre, THUMB / 2.0 - 0.5, THUMB / 2.0 - 0.5);
    // Accent centre radius: 5 when disabled or pressed, 7 under the pointer, 6 at rest.
    const qreal inner = !enabled ? 5.0 : isSliderDown() ? 5.0 : underMouse() ? 7.0 : 6.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? t.accent : t.accentDisabled);
    painter.drawEllipse(centre, inner, inner);
    if (hasFocus() && _keyboardFocus) {
        paintFocusRing(painter, rect());
    }
}

void Slider::focusInEvent(QFocusEvent *event)
{
    // Only keyboard focus shows the ring; a click should not leave one behind.
    _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QSlider::focusInEvent(event);
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    // Other buttons and an empty range keep QSlider's handling.
    if (event->button() != Qt::LeftButton || maximum() == minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    // The slider is marked down before moving, so the move counts as a drag.
    setSliderDown(true);
    setSliderPosition(valueAt(event->pos()));
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    // Only a drag started by this press is handled here.
    if (!isSliderDown()) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    setSliderPosition(valueAt(event->pos()));
}

void Slider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSliderDown() || event->button() != Qt::LeftButton) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The release point is applied last; ending the drag then commits the position as the value
    // when tracking is off.
    setSliderPosition(valueAt(event->pos()));
    setSliderDown(false);
    // Repaints so the thumb's centre returns from its pressed size.
    update();
}

}  // namespace velmora::fluent
