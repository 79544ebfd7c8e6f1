/*
 * Works out where the main window opens and keeps its geometry between runs. stored_window reads
 * the rectangle and maximised flag that WindowSizeKeeper wrote at the last close, and the
 * rectangle reaches fitted_window_geometry as WindowFit::saved. Geometry travels through the
 * settings store as "x,y,width,height" text. The keeper watches its window as an event filter and
 * passes every event on unchanged.
 */
#include "app/windowsize.h"

#include "settingsstore/settingsstore.h"

#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace velmora {

namespace {

bool at_least(const QSize &size, const QSize &minimum)
{
    return size.width() >= minimum.width() && size.height() >= minimum.height();
}

bool fits(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

}  // namespace

QRect fitted_window_geometry(const WindowFit &fit)
{
    // All later checks compare against the client-area room, so a saved rectangle must leave space
    // for the desktop's frame around it.
    const QRect room = fit.available.marginsRemoved(fit.frame);
    // QRect::contains on a rectangle needs every edge inside the room, so a saved window even one
    // pixel off-screen falls through to centring.
    if (fit.saved && fit.saved->isValid() && at_least(fit.saved->size(), fit.minimum) && room.contains(*fit.saved)) {
        return *fit.saved;
    }
    QSize size = fit.preferred.boundedTo(room.size());
    // A saved size that still fits keeps priority over the preferred size, even when only its
    // position was lost.
    if (fit.saved && fit.saved->isValid() && fits(fit.saved->size(), room.size())) {
        size = fit.saved->size();
    }
    // The minimum is applied after clamping, so the size can exceed the room. The max(0, …) below
    // then pins it to the room's top left. Example: room 1000x700 at (0,30) with size 800x600
    // gives x=100, y=80.
    size = size.expandedTo(fit.minimum);
    const int x = room.left() + std::max(0, (room.width() - size.width()) / 2);
    const int y = room.top() + std::max(0, (room.height() - size.height()) / 2);
    return {QPoint(x, y), size};
}

QString geometry_text(const QRect &geometry)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(geometry.x())
        .arg(geometry.y())
        .arg(geometry.width())
        .arg(geometry.height());
}

std::optional<QRect> geometry_from_text(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // A zero or negative width or height would make a rectangle isValid() rejects, so such text
    // counts as no geometry.
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

StoredWindow stored_window()
{
    StoredWindow stored;
    // A missing or malformed stored text gives no geometry. The maximised flag is read on its own
    // either way.
    stored.geometry = geometry_from_text(SettingsStore::text(SettingKey::WindowGeometry));
    stored.maximised = SettingsStore::flag(SettingKey::WindowMaximized);
    return stored;
}

WindowSizeKeeper::WindowSizeKeeper(QWidget *window)
    : QObject(window)
    , _window(window)
{
    window->installEventFilter(this);
}

bool WindowSizeKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Close) {
        // The normal geometry, so that a window closed maximised comes back to its own size
        // when the user restores it.
        SettingsStore::set_text(SettingKey::WindowGeometry, geometry_text(_window->normalGeometry()));
        SettingsStore::set_flag(SettingKey::WindowMaximized, _window->isMaximized());
    }
    // The close event is only observed, never consumed, so the window's own handling still decides
    // whether it closes.
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
