#pragma once

#include <QLabel>

namespace velmora {

// The row's thumbnail: a label on a faint rounded tile. Painted by hand rather than with a
// style sheet of its own, which would give every row of a long list its own style object.
class ThumbnailLabel final : public QLabel
{
    Q_OBJECT

public:
    ThumbnailLabel(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace velmora
