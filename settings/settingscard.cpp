/*
 * Builds a card widget that stacks setting rows top to bottom and draws its own background, border
 * and rounded corners from the given colours. A one-pixel styled line goes before every row but
 * the first. The divider style sheet is composed once in the constructor and reused by add_row,
 * and _rows counts the rows added so far.
 */
#include "settings/settingscard.h"

#include "settings/settingrow.h"
#include "settings/settingspagecolors.h"

#include <QFrame>
#include <QVBoxLayout>

namespace velmora {

SettingsCard::SettingsCard(const SettingsPageColors &colors, QWidget *parent)
    : QWidget(parent)
    , _layout(new QVBoxLayout(this))
    , _divider_style(QStringLiteral("QFrame#settingDiv { background: ") + colors.divider
                     + QStringLiteral("; border: none; margin-left: 56px; margin-right: 0px; }"))
{
    setObjectName(QStringLiteral("groupCard"));
    // Without WA_StyledBackground a plain QWidget ignores its sheet's background and border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#groupCard { background: ") + colors.card_background
                  + QStringLiteral("; border: 1px solid ") + colors.card_border
                  + QStringLiteral("; border-radius: 8px; }"));
    _layout->setContentsMargins(0, 0, 0, 0);
    // With no margins and no spacing, rows and their one-pixel dividers sit flush inside the
    // card's border.
    _layout->setSpacing(0);
}

void SettingsCard::add_row(SettingRow *row)
{
    // The first row gets no divider. Example: the third row finds _rows at 2, so the layout
    // becomes row, divider, row, divider, row.
    if (_rows > 0) {
        auto *divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("settingDiv"));
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(_divider_style);
        _layout->addWidget(divider);
    }
    // Reparented to the card, so the row is deleted along with it.
    row->setParent(this);
    _layout->addWidget(row);
    ++_rows;
}

}  // namespace velmora
