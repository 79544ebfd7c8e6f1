#pragma once

#include <QStyledItemDelegate>

namespace velmora::fluent {

// Entries of a combo box's pop-up list: 32 px high, a rounded hover fill, and an accent mark
// beside the current entry.
class ComboItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboItemDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace velmora::fluent
