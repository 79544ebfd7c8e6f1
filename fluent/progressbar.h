#pragma once

#include <QProgressBar>

namespace velmora::fluent {

// The thin Windows 11 progress bar: a hairline track and a rounded accent bar, meant to be
// 4 px high. Without a range (minimum == maximum) it shows a short segment.
class ProgressBar final : public QProgressBar
{
    Q_OBJECT

public:
    explicit ProgressBar(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace velmora::fluent
