/*
 * Draws a checkable toggle as a track and knob, with text beside it. Every toggle, whether from a
 * click, the keyboard or setChecked, goes through showState. showState sets the text for the new
 * state, animates _knobPosition from wherever it is toward 0 or 1 (or jumps there while hidden)
 * and refreshes the accessible name. paintEvent draws everything from that one position, so the
 * track crossfade and the knob slide stay in step.
 */
#include "fluent/switchbutton.h"

#include "fluent/accessiblename.h"
#include "fluent/theme.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace velmora::fluent {

namespace {

constexpr int TRACK_WIDTH = 40;
constexpr int TRACK_HEIGHT = 20;
constexpr int TEXT_GAP = 12;
constexpr int ANIMATION_MS = 120;

}  // namespace

SwitchButton::SwitchButton(QWidget *parent)
    : QAbstractButton(parent)
    , _knobAnimation(new QVariantAnimation(this))
{
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    _knobAnimation->setDuration(ANIMATION_MS);
    _knobAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the position and repaints; during a glide this is where
    // _knobPosition changes.
    connect(_knobAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &position) {
        _knobPosition = position.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        showState(checked);
        emit checkedChanged(checked);
    });
    repaintOnThemeChange(this);
    // Runs while the widget is still hidden, so the knob starts at the off end without animating
    // and the off text is set.
    showState(false);
}

void SwitchButton::setOnText(const QString &text)
{
    _onText = text;
    // showState sets the text again for the current state and updates the size hint, which depends
    // on both texts.
    showState(isChecked());
}

void SwitchButton::setOffText(const QString &text)
{
    _offText = text;
    showState(isChecked());
}

void SwitchButton::showState(bool checked)
{
    // The shown text is the button's text, so Qt's accessibility reads it out.
    setText(checked ? _onText : _offText);
    const qreal target = checked ? 1.0 : 0.0;
    _knobAnimation->stop();
    if (isVisible()) {
        // Starting from the current position, not from 0 or 1, lets a toggle in the middle of a
        // glide reverse smoothly.
        _knobAnimation->setStartValue(_knobPosition);
        _knobAnimation->setEndValue(target);
        _knobAnimation->start();
    } else {
        _knobPosition = target;
    }
    refreshAccessibleName(this, buttonDisplayName(this).isEmpty() ? tr("Switch") : buttonDisplayName(this));
    updateGeometry();
    update();
}

QSize SwitchButton::sizeHint() const
{
    // Measured over both texts so the width does not change on toggle; with both texts empty only
    // the 40 px track remains.
    const int textWidth = qMax(fontMetrics().horizontalAdvance(_onText), fontMetrics().horizontalAdvance(_offText));
    return {TRACK_WIDTH + (textWidth > 0 ? TEXT_GAP + textWidth : 0), 32};
}

QSize SwitchButton::minimumSizeHint() const
{
    return sizeHint();
}

bool SwitchButton::hitButton(const QPoint &point) const
{
    // The whole widget, text included, takes clicks, not only the track.
    return rect().contains(point);
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    const ColorTokens &t = tokens();
    const bool enabled = isEnabled();
    const bool hovered = underMouse() && enabled;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on whole pixel rows; the track is 39 by 19, so
    // the radius is 9.5.
    const QRectF track(0.5, (height() - TRACK_HEIGHT) / 2.0 + 0.5, TRACK_WIDTH - 1, TRACK_HEIGHT - 1);
    const qreal radius = track.height() / 2;

    // The track fills with the accent as the knob travels to the on end.
    if (_knobPosition < 1.0) {
        painter.setPen(QPen(enabled ? t.strongFill : t.textDisabled, 1.0));
        painter.setBrush(hovered ? t.subtleFillHover : QColor(Qt::transparent));
        painter.drawRoundedRect(track, radius, radius);
    }
    if (_knobPosition > 0.0) {
        QColor fill = t.accentDisabled;
        if (enabled) {
            fill = isDown() ? t.accentPressed : (hovered ? t.accentHover : t.accent);
        }
        // At position 0.5 an opaque accent is painted at half its alpha.
        fill.setAlphaF(fill.alphaF() * _knobPosition);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(track, radius, radius);
    }

    const qreal knobRadius = isDown() ? 7.0 : hovered ? 7.0 : 6.0;
    // Example: travel is 39 - 19 = 20, so the knob centre moves from x 10 when off to x 30 when
    // on.
    const qreal travel = track.width() - 2 * (radius);
    const QPointF centre(track.left() + radius + travel * _knobPosition, track.center().y());
    // The knob colour flips at halfway, to contrast with a track that is by then mostly accent or
    // mostly outline.
    QColor knob = _knobPosition > 0.5 ? (enabled ? t.textOnAccent : t.textOnAccentDisabled)
                                      : (enabled ? t.textSecondary : t.textDisabled);
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(centre, knobRadius, knobRadius);

    if (!text().isEmpty()) {
        painter.setPen(enabled ? t.text : t.textDisabled);
        const QRect textRect(TRACK_WIDTH + TEXT_GAP, 0, width() - TRACK_WIDTH - TEXT_GAP, height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

bool SwitchButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::Show) {
        // A tooltip change or the first show can change which name the switch should carry, so the
        // name is refreshed here.
        refreshAccessibleName(this, buttonDisplayName(this).isEmpty() ? tr("Switch") : buttonDisplayName(this));
    }
    return QAbstractButton::event(event);
}

}  // namespace velmora::fluent
