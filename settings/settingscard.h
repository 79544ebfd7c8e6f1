#pragma once

#include <QWidget>

class QVBoxLayout;

namespace velmora {

struct SettingsPageColors;
class SettingRow;

// A rounded card holding setting rows, with a thin divider between each two of them.
class SettingsCard final : public QWidget
{
    Q_OBJECT

public:
    SettingsCard(const SettingsPageColors &colors, QWidget *parent);

    // Appends the row, after a divider when the card already holds one.
    void add_row(SettingRow *row);

private:
    QVBoxLayout *_layout;
    QString _divider_style;
    int _rows = 0;
};

}  // namespace velmora
