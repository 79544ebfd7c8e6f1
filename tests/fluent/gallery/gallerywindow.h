#pragma once

#include <QImage>
#include <QMainWindow>

namespace velmora::fluent::gallery {

// Every kit widget on one window, in the theme of the moment, with a button to switch themes.
class GalleryWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    // Success, warning and error toasts that stay until closed.
    void showInfoBars();

    // The window, followed by a strip with an open menu, a message box and the colour picker
    // (top-level windows that a grab of the window leaves out).
    QImage screenshot();

private:
    void applyWindowStyle();
};

}  // namespace velmora::fluent::gallery
