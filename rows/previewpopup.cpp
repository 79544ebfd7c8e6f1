/*
 * Shows a picture in a frameless popup, fitted into a 600 px square with rounded corners and
 * centred over the given window. The dialog deletes itself when closed, and its size is fixed to
 * the rounded picture's.
 */
#include "rows/previewpopup.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int VIEW_SIDE = 600;
constexpr qreal CORNER_RADIUS = 16.0;

}  // namespace

QPixmap PreviewPopup::rounded_picture(const QImage &picture)
{
    // Fits the picture inside the square, enlarging small pictures too; for example, 1200x800
    // becomes 600x400 and 300x150 becomes 600x300.
    const QImage fitted = picture.scaled(VIEW_SIDE, VIEW_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(fitted.size());
    // The transparent fill and the clip path leave the corners see-through, and
    // WA_TranslucentBackground lets them show.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), CORNER_RADIUS, CORNER_RADIUS);
    painter.setClipPath(clip);
    painter.drawImage(QPoint(0, 0), fitted);
    return rounded;
}

PreviewPopup::PreviewPopup(const QImage &picture, const QString &file_name, QWidget *window)
    : QDialog(window, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(file_name);

    const QPixmap shown = rounded_picture(picture);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(this);
    label->setPixmap(shown);
    label->setStyleSheet(QStringLiteral("border: 1px solid rgba(255, 255, 255, 0.1); border-radius: 16px;"));
    label->setAccessibleName(file_name);
    layout->addWidget(label);
    setFixedSize(shown.size());

    if (window != nullptr) {
        const QPoint centre = window->geometry().center();
        // Subtracting half the picture's size puts the popup's centre on the window's. Without a
        // window, no position is set here.
        move(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2);
    }
}

}  // namespace velmora
