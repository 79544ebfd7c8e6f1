#pragma once

#include <QMenu>

namespace velmora::fluent {

// A rounded pop-up menu in the theme's colours. Checkable actions and exclusive QActionGroups
// work as in any QMenu; a checked entry carries an accent mark.
class RoundMenu final : public QMenu
{
    Q_OBJECT

public:
    explicit RoundMenu(QWidget *parent);
    RoundMenu(const QString &title, QWidget *parent);
};

}  // namespace velmora::fluent
