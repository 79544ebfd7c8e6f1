/*
 * A proxy style that takes over the drawing and sizing of menu panels and items and passes every
 * other element to its base style. pixelMetric widens the panel border to hold the shadow margin.
 * drawPrimitive clears the whole menu window to transparent, then paints the shadow and the
 * rounded face inside that margin. sizeFromContents and drawMenuItem use the same padding
 * constants, so measured widths match what is drawn. shared() returns a single instance, created
 * lazily and parented to the application object.
 */
#include "fluent/menustyle.h"

#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace velmora::fluent {

namespace {

constexpr int ITEM_HEIGHT = 32;
constexpr int SEPARATOR_HEIGHT = 9;
constexpr int ICON_SIZE = 16;
constexpr int TEXT_PADDING = 12;
constexpr int ARROW_WIDTH = 16;

}  // namespace

MenuStyle::MenuStyle() = default;

MenuStyle *MenuStyle::shared()
{
    // The QPointer reads null once the application object deletes the style, so a later call makes
    // a new one.
    static QPointer<MenuStyle> style;
    if (style.isNull()) {
        style = new MenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        // 8 + 1 = 9: the shadow margin plus a 1 px outline, so items start inside the painted
        // panel.
        return SHADOW_MARGIN + 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 4;
    case PM_SmallIconSize:
        return ICON_SIZE;
    case PM_SubMenuOverlap:
        // A negative overlap opens a submenu slightly apart from its parent menu instead of over
        // it.
        return -2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    // With no menu mask, the transparent corners and shadow margin are not cut away. With the
    // second hint at 0, disabled items are not made active.
    if (hint == SH_Menu_Mask || hint == SH_Menu_AllowActiveAndDisabled) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || item == nullptr) {
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        return {contentsSize.width(), SEPARATOR_HEIGHT};
    }
    // Example: 100 px of text gives 100 + 24 + 8 = 132. An icon column adds 28 (160), a 40 px
    // shortcut column adds 52 (212), and a submenu arrow adds 16 (228). The result never falls
    // below 140.
    int width = contentsSize.width() + 2 * TEXT_PADDING + 8;
    if (item->maxIconWidth > 0) {
        width += ICON_SIZE + TEXT_PADDING;
    }
    if (item->tabWidth > 0) {
        width += item->tabWidth + TEXT_PADDING;
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += ARROW_WIDTH;
    }
    return {qMax(width, 140), ITEM_HEIGHT};
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == PE_FrameMenu) {
        return;  // the panel draws its own outline
    }
    if (element != PE_PanelMenu) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const ColorTokens &t = tokens();
    const QRectF panel =
        QRectF(option->rect).adjusted(SHADOW_MARGIN, SHADOW_MARGIN - 2, -SHADOW_MARGIN, -SHADOW_MARGIN - 2);
    painter->save();
    // Source mode writes transparency over what is already there; SourceOver with a transparent
    // colour would leave it unchanged. SourceOver then blends the shadow and face.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(option->rect, Qt::transparent);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintShadow(*painter, panel, OVERLAY_RADIUS, SHADOW_MARGIN - 1, t.shadow);
    paintControlFace(*painter, panel, t.flyout, t.flyoutStroke, QColor(), OVERLAY_RADIUS);
    painter->restore();
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // The panel already fills the area around the items, so nothing more is drawn there.
    if (element == CE_MenuEmptyArea) {
        return;
    }
    if (element == CE_MenuItem) {
        drawMenuItem(option, painter);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawMenuItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr) {
        return;
    }
    const ColorTokens &t = tokens();
    const QRect rect = item->rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // The line reaches 4 px past the item on each side, the same as the horizontal menu
        // margin.
        painter->fillRect(QRect(rect.left() - 4, rect.center().y(), rect.width() + 8, 1), t.divider);
        painter->restore();
        return;
    }
    const bool enabled = item->state & State_Enabled;
    // The hover face is inset 2 px top and bottom, leaving a 4 px gap between neighbouring 32 px
    // rows.
    const QRectF face = QRectF(rect).adjusted(0, 2, 0, -2);
    if (enabled && (item->state & State_Selected)) {
        paintControlFace(*painter, face, t.subtleFillHover, Qt::transparent, QColor(), 4);
    }
    if (item->checked) {
        // A short accent bar marks the checked entry, whatever icon the entry shows.
        painter->setPen(Qt::NoPen);
        painter->setBrush(enabled ? t.accentText : t.textDisabled);
        // A 3×16 bar at the face's left edge, centred vertically.
        painter->drawRoundedRect(QRectF(face.left(), face.center().y() - 8, 3, 16), 1.5, 1.5);
    }
    int x = rect.left() + TEXT_PADDING;
    // A positive maxIconWidth reserves the icon column on every item, with or without an icon, so
    // all texts start at the same x.
    if (item->maxIconWidth > 0) {
        if (!item->icon.isNull()) {
            const QRect iconRect(x, rect.top() + (rect.height() - ICON_SIZE) / 2, ICON_SIZE, ICON_SIZE);
            item->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        }
        x += ICON_SIZE + TEXT_PADDING;
    }
    // Text before the tab is the label, drawn on the left; text after it is the shortcut, drawn
    // right-aligned in the same rectangle.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
    QRect textRect(x, rect.top(), rect.right() - x - TEXT_PADDING, rect.height());
    painter->setFont(item->font);
    painter->setPen(enabled ? t.text : t.textDisabled);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text);
    if (!shortcut.isEmpty()) {
        painter->setPen(t.textSecondary);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, shortcut);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A chevron pointing right: the down chevron turned a quarter.
        const QRectF box(rect.right() - ARROW_WIDTH - 4, rect.top() + (rect.height() - 12) / 2.0, 12, 12);
        // The rotation is made about the box's centre, so the chevron turns in place rather than
        // around the painter's origin.
        painter->translate(box.center());
        painter->rotate(-90);
        painter->translate(-box.center());
        paintChevron(*painter, box, enabled ? t.text : t.textDisabled);
    }
    // Restoring also undoes the rotation, pen and font set for this item, so the next item starts
    // from a clean painter state.
    painter->restore();
}

}  // namespace velmora::fluent
