/*
 * Builds one settings row: a disabled icon, a title with an optional subtitle, and a control
 * supplied by the caller, reparented into the row at its right end. The row's height is fixed by
 * whether there is a subtitle. The title also serves as the accessible name of the icon and,
 * unless the control already has one, of the control.
 */
#include "settings/settingrow.h"

#include "fluent/transparenttoolbutton.h"
#include "settings/settingspagecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int ROW_HEIGHT = 60;
constexpr int ROW_HEIGHT_WITH_SUBTITLE = 72;
constexpr int ICON_SIZE = 28;

QLabel *row_label(const QString &text, int point_size, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Segoe UI"), point_size, QFont::Normal));
    // The colour arrives as a string and goes into a style sheet for this label alone; the
    // transparent background lets the card behind the row show through.
    label->setStyleSheet(QStringLiteral("color: ") + color + QStringLiteral("; background: transparent;"));
    return label;
}

}  // namespace

SettingRow::SettingRow(fluent::FluentIcon icon, const QString &title, const QString &subtitle, QWidget *control,
                       const SettingsPageColors &colors, QWidget *parent)
    : QWidget(parent)
    , _control(control)
{
    setObjectName(QStringLiteral("settingRow"));
    setStyleSheet(QStringLiteral("QWidget#settingRow { background: transparent; }"));
    setFixedHeight(subtitle.isEmpty() ? ROW_HEIGHT : ROW_HEIGHT_WITH_SUBTITLE);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(14);

    // The icon only illustrates the row; disabled, it takes no clicks and no focus.
    auto *symbol = new fluent::TransparentToolButton(icon, this);
    symbol->setFixedSize(ICON_SIZE, ICON_SIZE);
    symbol->setEnabled(false);
    symbol->setFocusPolicy(Qt::NoFocus);
    symbol->setAccessibleName(title);
    layout->addWidget(symbol);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(row_label(title, 11, colors.title_text, this));
    if (!subtitle.isEmpty()) {
        texts->addWidget(row_label(subtitle, 9, colors.subtitle_text, this));
    }
    // A stretch factor of 1 gives the text column all spare width, which pushes the control to the
    // right edge.
    layout->addLayout(texts, 1);

    control->setParent(this);
    // A control that already carries an accessible name keeps it.
    if (control->accessibleName().isEmpty()) {
        control->setAccessibleName(title);
    }
    layout->addWidget(control);
}

}  // namespace velmora
