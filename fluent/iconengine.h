#pragma once

#include "fluent/icons.h"

#include <QIconEngine>
#include <optional>

namespace velmora::fluent {

// Paints a monochrome Fluent icon, recoloured at paint time: a fixed colour when one was
// given, otherwise the current theme's colour for the icon mode.
class ThemedIconEngine final : public QIconEngine
{
public:
    explicit ThemedIconEngine(FluentIcon role, std::optional<QColor> color = std::nullopt);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    QString iconName() const override;

private:
    QColor colorFor(QIcon::Mode mode) const;

    FluentIcon _role;
    std::optional<QColor> _color;
};

}  // namespace velmora::fluent
