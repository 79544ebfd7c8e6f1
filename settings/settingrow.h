#pragma once

#include "fluent/icons.h"

#include <QWidget>

namespace velmora {

struct SettingsPageColors;

// One line of a settings card: a display-only icon, a title with an optional subtitle below
// it, and the row's control at the right end (reparented into the row). 60 px high, 72 px
// with a subtitle. The control is named for screen readers by the row's title.
class SettingRow final : public QWidget
{
    Q_OBJECT

public:
    SettingRow(fluent::FluentIcon icon, const QString &title, const QString &subtitle, QWidget *control,
               const SettingsPageColors &colors, QWidget *parent);

    QWidget *control() const { return _control; }

private:
    QWidget *_control;
};

}  // namespace velmora
