/*
 * Builds the gallery window: a header with a title and a theme toggle sits above a two-column grid
 * of the section cards. The window background is written into a style sheet from the current
 * tokens, so the constructor and the toggle both call applyWindowStyle; otherwise the window keeps
 * the old theme's colour. showInfoBars raises three bars in one corner. screenshot first grabs the
 * window, then opens, grabs and hides a menu, a message box and a colour dialog in turn, pumping
 * events before each grab so the widget is laid out and painted. It paints the three grabs into a
 * strip below the window image.
 */
#include "gallery/gallerywindow.h"

#include "gallery/gallerysections.h"

#include "fluent/colordialog.h"
#include "fluent/icons.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "fluent/pushbutton.h"
#include "fluent/roundmenu.h"
#include "fluent/theme.h"
#include "fluent/titlelabel.h"

#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace velmora::fluent::gallery {

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Fluent gallery"));
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(24, 16, 24, 24);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);

    auto *header = new QHBoxLayout;
    header->addWidget(new TitleLabel(QStringLiteral("Fluent gallery"), central));
    header->addStretch(1);
    auto *toggle = new PushButton(icon(FluentIcon::Brightness), QStringLiteral("Switch theme"), central);
    // The toggle reads the current mode and switches to the other one. It then re-applies the
    // window style, because the style sheet holds a colour string taken from the tokens when it
    // was built.
    connect(toggle, &QAbstractButton::clicked, this, [this] {
        setTheme(isDarkTheme() ? ThemeMode::Light : ThemeMode::Dark);
        applyWindowStyle();
    });
    header->addWidget(toggle);
    // The header spans both columns of row 0, so the cards start at row 1.
    grid->addLayout(header, 0, 0, 1, 2);

    grid->addWidget(makeTextCard(central), 1, 0);
    grid->addWidget(makeButtonCard(central), 2, 0);
    grid->addWidget(makeInputCard(central), 3, 0);
    // The list card spans rows 1 to 3 of the right column, beside the three cards stacked on the
    // left.
    grid->addWidget(makeListCard(central), 1, 1, 3, 1);
    // Stretch factors 3 and 2 split spare width 60/40 between the left and right columns. Only row
    // 3 takes spare height, so the input card grows while the text and button cards keep their
    // size hints.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(3, 1);
    setCentralWidget(central);
    resize(1240, 720);
    // Called here as well, so the window already has the theme's background when it is first
    // shown.
    applyWindowStyle();
}

void GalleryWindow::applyWindowStyle()
{
    // The same kind of window style sheet the main window gets, so the gallery also shows the
    // kit under a cascading style sheet.
    setStyleSheet(QStringLiteral("QMainWindow { background-color: %1; }").arg(tokens().window.name()));
}

void GalleryWindow::showInfoBars()
{
    // Bottom right, so they leave the tab strip in view; the program's own go top right.
    const InfoBarPosition corner = InfoBarPosition::BottomRight;
    // All three bars get the same parent and corner, so they share one place on the window.
    InfoBar::success(QStringLiteral("Finished"), QStringLiteral("All tasks completed successfully."), this, -1, corner);
    InfoBar::warning(QStringLiteral("Warning"), QStringLiteral("No error logs found to export."), this, -1, corner);
    InfoBar::error(QStringLiteral("Error"), QStringLiteral("2 tasks failed. Check logs."), this, -1, corner);
}

QImage GalleryWindow::screenshot()
{
    // Pending events are processed first, so layout and the info bars are painted before the
    // window is grabbed.
    QApplication::processEvents();
    const QPixmap window = grab();

    // The menu, box and picker are stack objects parented to this window. Each is shown, grabbed
    // and hidden in turn, and each is destroyed when the function returns.
    RoundMenu menu(this);
    // The group is owned by the menu, so it goes with the menu. It lets the three theme entries
    // act as one choice.
    auto *group = new QActionGroup(&menu);
    const struct
    {
        FluentIcon role;
        const char *text;
    } entries[] = {
        {FluentIcon::QuietHours, "Dark"}, {FluentIcon::Brightness, "Light"}, {FluentIcon::Accept, "Auto (System)"}};
    for (const auto &entry : entries) {
        QAction *action = menu.addAction(icon(entry.role), QString::fromLatin1(entry.text));
        action->setCheckable(true);
        // Only the entry with the Accept icon starts ticked.
        action->setChecked(entry.role == FluentIcon::Accept);
        group->addAction(action);
    }
    menu.addSeparator();
    menu.addAction(icon(FluentIcon::Palette), QStringLiteral("Change Accent Color..."));
    menu.addAction(icon(FluentIcon::Sync), QStringLiteral("Reset System Color"));
    // The menu pops up at window point 40,40 mapped to screen coordinates. The events processed
    // next let it appear and lay out before a row is highlighted.
    menu.popup(mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    // Index 1 is the second theme entry ("Light"), highlighted so the picture shows a hovered row.
    menu.setActiveAction(menu.actions().at(1));
    QApplication::processEvents();
    const QPixmap menuShot = menu.grab();
    menu.hide();

    MessageBox box(
        QStringLiteral("Error Log"),
        QStringLiteral("FFmpeg Error: Conversion failed!\nholiday-video.mp4: Invalid data found when processing input"),
        this);
    // The cancel button is made visible so the grab shows both buttons.
    box.setCancelButtonHidden(false);
    box.show();
    QApplication::processEvents();
    const QPixmap boxShot = box.grab();
    box.hide();

    ColorDialog picker(QColor(0x00, 0x78, 0xd4), QStringLiteral("Change Accent Color..."), this);
    picker.show();
    QApplication::processEvents();
    const QPixmap pickerShot = picker.grab();
    picker.hide();

    // The strip is as tall as the tallest grab plus 16 pixels above and below. Its width is the
    // three grab widths plus four 16-pixel gaps. For grabs 200, 300 and 400 wide that gives 900 +
    // 64 = 964.
    const int stripHeight = qMax(menuShot.height(), qMax(boxShot.height(), pickerShot.height())) + 32;
    const int stripWidth = menuShot.width() + boxShot.width() + pickerShot.width() + 4 * 16;
    // The image is as wide as the window or the strip, whichever is wider, and as tall as both
    // stacked.
    QImage image(qMax(window.width(), stripWidth), window.height() + stripHeight, QImage::Format_ARGB32_Premultiplied);
    // The image is filled with the theme's window colour first, so any area no grab covers looks
    // like the window background.
    image.fill(tokens().window);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, window);
    // A one-pixel divider line marks where the window image ends and the strip begins.
    painter.fillRect(QRect(0, window.height(), image.width(), 1), tokens().divider);
    int x = 16;
    // x advances by each grab's width plus a 16-pixel gap, matching the gaps counted in
    // stripWidth.
    for (const QPixmap &shot : {menuShot, boxShot, pickerShot}) {
        painter.drawPixmap(x, window.height() + 16, shot);
        x += shot.width() + 16;
    }
    return image;
}

}  // namespace velmora::fluent::gallery
