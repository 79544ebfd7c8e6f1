/*
 * Adapts iconPixmap to QIcon. Every paint or pixmap request picks its colour from the icon mode
 * and the current tokens, so a theme change shows on the next repaint without rebuilding the
 * QIcon.
 */
#include "fluent/iconengine.h"

#include "fluent/theme.h"

#include <QPainter>
#include <QPixmap>

namespace velmora::fluent {

ThemedIconEngine::ThemedIconEngine(FluentIcon role, std::optional<QColor> color)
    : _role(role)
    , _color(std::move(color))
{
}

QColor ThemedIconEngine::colorFor(QIcon::Mode mode) const
{
    const ColorTokens &colors = tokens();
    // Disabled takes precedence over a fixed colour. Otherwise a fixed colour takes precedence
    // over the mode's theme colour.
    if (mode == QIcon::Disabled) {
        return colors.textDisabled;
    }
    if (_color) {
        return *_color;
    }
    return mode == QIcon::Selected ? colors.textOnAccent : colors.text;
}

void ThemedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    if (rect.isEmpty()) {
        return;
    }
    // Using the device's ratio gives a sharp pixmap on high-density screens; without a device the
    // ratio is 1.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, iconPixmap(_role, rect.size(), colorFor(mode), ratio));
}

QPixmap ThemedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    return iconPixmap(_role, size, colorFor(mode));
}

QSize ThemedIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // The shapes are vector art, so any requested size is served as asked.
    return size;
}

QIconEngine *ThemedIconEngine::clone() const
{
    return new ThemedIconEngine(_role, _color);
}

QString ThemedIconEngine::key() const
{
    return QStringLiteral("velmora-fluent");
}

QString ThemedIconEngine::iconName() const
{
    return fluent::iconName(_role);
}

}  // namespace velmora::fluent
