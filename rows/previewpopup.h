#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>

namespace velmora {

// The enlarged view of a row's picture: a frameless pop-up with rounded corners, centred over
// the main window. It closes as any pop-up does (a press outside it, Escape) and deletes itself.
class PreviewPopup final : public QDialog
{
    Q_OBJECT

public:
    // window: the row's top-level window, which the view is centred on and parented to.
    PreviewPopup(const QImage &picture, const QString &file_name, QWidget *window);

    // The picture fitted inside 600 × 600 (small pictures are enlarged), clipped to a rounded
    // rectangle with corner radii 16 on a transparent ground.
    static QPixmap rounded_picture(const QImage &picture);
};

}  // namespace velmora
