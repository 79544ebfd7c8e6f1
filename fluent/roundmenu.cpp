#include "fluent/roundmenu.h"

#include "fluent/menustyle.h"
#include "fluent/theme.h"

namespace velmora::fluent {

RoundMenu::RoundMenu(QWidget *parent)
    : RoundMenu(QString(), parent)
{
}

RoundMenu::RoundMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    // The corners and the shadow are painted; the window around them stays see-through.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyle(MenuStyle::shared());
    repaintOnThemeChange(this);
}

}  // namespace velmora::fluent
