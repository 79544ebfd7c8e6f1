#pragma once

#include <QDialog>

class QHBoxLayout;
class QVBoxLayout;

namespace velmora::fluent {

// The base of the kit's modal dialogs, after Windows 11 content dialogs: a frameless rounded
// panel with a soft shadow, centred over its parent's window, with a body on the layer colour
// and a footer of buttons on the window colour. Escape rejects.
class OverlayDialog : public QDialog
{
    Q_OBJECT

public:
    OverlayDialog(const QString &title, QWidget *parent);

protected:
    QVBoxLayout *bodyLayout() const { return _body; }
    QHBoxLayout *footerLayout() const { return _footer; }

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

    static constexpr int SHADOW_MARGIN = 16;

private:
    QWidget *_footerArea;
    QVBoxLayout *_body;
    QHBoxLayout *_footer;
};

}  // namespace velmora::fluent
