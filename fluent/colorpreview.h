#pragma once

#include <QColor>
#include <QWidget>

namespace velmora::fluent {

// Two swatches side by side: the colour the dialog opened with and the one chosen now.
class ColorPreview final : public QWidget
{
    Q_OBJECT

public:
    ColorPreview(const QColor &original, QWidget *parent);

    void setCurrent(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _original;
    QColor _current;
};

}  // namespace velmora::fluent
