#include "app/windowsize.h"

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
    const QRect room = fit.available.marginsRemoved(fit.frame);
    if (fit.saved && fit.saved->isValid() && at_least(fit.saved->size(), fit.minimum) && room.contains(*fit.saved)) {
        return *fit.saved;
    }
    QSize size = fit.preferred.boundedTo(room.size());
    if (fit.saved && fit.saved->isValid() && fits(fit.saved->size(), room.size())) {
        size = fit.saved->size();
    }
    size = size.expandedTo(fit.minimum);
    const int x = room.left() + std::max(0, (room.width() - size.width()) / 2);
    const int y = room.top() + std::max(0, (room.height() - size.height()) / 2);
    return {QPoint(x, y), size};
}

}  // namespace velmora
