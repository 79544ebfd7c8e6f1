/*
 * Paints each row of a combo box's pop-up list. The order is: the flyout background, an inset
 * rounded fill for an enabled row that is selected or hovered, a 3 px accent bar when the row is
 * the parent combo's current index, then an optional 16 px icon and elided text. Each row is 34 px
 * high and 32 px wider than the default hint.
 */
#include "fluent/comboitemdelegate.h"

#include "fluent/controlpaint.h"
#include "fluent/theme.h"

#include <QComboBox>
#include <QPainter>

namespace velmora::fluent {

ComboItemDelegate::ComboItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ComboItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ColorTokens &t = tokens();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(option.rect, t.flyout);
    const QRectF face = QRectF(option.rect).adjusted(4, 2, -4, -2);
    const bool enabled = option.state & QStyle::State_Enabled;
    // Selection and hover share one look, and a disabled row gets neither.
    if (enabled && (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))) {
        paintControlFace(*painter, face, t.subtleFillHover, Qt::transparent, QColor(), 4);
    }
    // The accent bar needs the parent to be a QComboBox, as ComboBox::showPopup makes it. With any
    // other parent the bar is skipped.
    const auto *combo = qobject_cast<const QComboBox *>(parent());
    if (combo != nullptr && combo->currentIndex() == index.row()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(t.accentText);
        painter->drawRoundedRect(QRectF(face.left(), face.center().y() - 8, 3, 16), 1.5, 1.5);
    }
    // Content starts 12 px inside the face, and an icon moves the text a further 24 px.
    int x = static_cast<int>(face.left()) + 12;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        icon.paint(painter, QRect(x, option.rect.center().y() - 8, 16, 16), Qt::AlignCenter,
                   enabled ? QIcon::Normal : QIcon::Disabled);
        x += 16 + 8;
    }
    painter->setFont(option.font);
    painter->setPen(enabled ? t.text : t.textDisabled);
    const QRect textRect(x, option.rect.top(), option.rect.right() - x - 8, option.rect.height());
    painter->drawText(
        textRect, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize ComboItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return {base.width() + 32, 34};
}

}  // namespace velmora::fluent
