/*
 * Builds the gallery's demonstration cards: rounded panels that each hold a bold heading and a
 * column of Fluent widgets set up with sample values. The private card helper creates the themed
 * Card frame and heading, then passes back its vertical layout through an out-parameter. Each
 * make*Card function adds rows to that layout and returns the frame. Widgets get the frame or a
 * widget inside it as parent, so Qt's object tree deletes them with the card. The theme menu is
 * built on its own and attached to a drop-down button; its first three actions form one exclusive
 * group.
 */
#include "gallery/gallerysections.h"

#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/combobox.h"
#include "fluent/icons.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/primarypushbutton.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/progressbar.h"
#include "fluent/roundmenu.h"
#include "fluent/searchlineedit.h"
#include "fluent/slider.h"
#include "fluent/smoothscrollarea.h"
#include "fluent/spinbox.h"
#include "fluent/switchbutton.h"
#include "fluent/theme.h"
#include "fluent/titlelabel.h"
#include "fluent/transparentdropdownpushbutton.h"
#include "fluent/transparenttoolbutton.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora::fluent::gallery {

namespace {

// A card on the layer colour, as the settings page draws its groups.
class Card final : public QWidget
{
public:
    explicit Card(QWidget *parent)
        : QWidget(parent)
    {
        // paintEvent reads tokens() on every paint, so a repaint is all the card needs to show a
        // new theme's layer and stroke colours.
        repaintOnThemeChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tokens().layerStroke, 1.0));
        painter.setBrush(tokens().layer);
        // A 1px pen is centred on the rectangle's edge, so the half-pixel inset keeps the whole
        // stroke inside the widget. For a 200x100 widget, the rect becomes x=0.5, y=0.5, 199x99,
        // with 8px corner radii.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// Writes the frame's layout into *content, so content must point to a valid pointer. Whatever
// callers add to that layout lands below the heading, inside 20/16/20/20 margins with 12px
// spacing.
QWidget *card(QWidget *parent, const QString &title, QVBoxLayout **content)
{
    auto *frame = new Card(parent);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(12);
    auto *heading = new BodyLabel(title, frame);
    QFont bold = heading->font();
    bold.setWeight(QFont::DemiBold);
    heading->setFont(bold);
    layout->addWidget(heading);
    *content = layout;
    return frame;
}

// Only the Dark, Light and Auto entries are checkable and grouped. The exclusive group keeps at
// most one of them checked. The accent-colour actions after the separator are plain actions
// outside the group.
RoundMenu *themeMenu(QWidget *parent)
{
    auto *menu = new RoundMenu(QStringLiteral("Theme"), parent);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    const struct
    {
        FluentIcon icon;
        const char *text;
    } entries[] = {
        {FluentIcon::QuietHours, "Dark"}, {FluentIcon::Brightness, "Light"}, {FluentIcon::Accept, "Auto (System)"}};
    for (const auto &entry : entries) {
        QAction *action = menu->addAction(icon(entry.icon), QString::fromLatin1(entry.text));
        action->setCheckable(true);
        // The checked state is keyed on the icon, so only Auto (System), which uses Accept, starts
        // checked.
        action->setChecked(entry.icon == FluentIcon::Accept);
        group->addAction(action);
    }
    menu->addSeparator();
    menu->addAction(icon(FluentIcon::Palette), QStringLiteral("Change Accent Color..."));
    menu->addAction(icon(FluentIcon::Sync), QStringLiteral("Reset System Color"));
    return menu;
}

}  // namespace

QWidget *makeTextCard(QWidget *parent)
{
    QVBoxLayout *content = nullptr;
    // card() fills content before returning, so it is non-null by the next line.
    QWidget *frame = card(parent, QStringLiteral("Text"), &content);
    content->addWidget(new TitleLabel(QStringLiteral("Velmora"), frame));
    content->addWidget(new BodyLabel(QStringLiteral("Body text: holiday-video.mp4"), frame));
    content->addWidget(new CaptionLabel(QStringLiteral("Caption: MP4 · 128.4 MB"), frame));
    return frame;
}

QWidget *makeButtonCard(QWidget *parent)
{
    QVBoxLayout *content = nullptr;
    QWidget *frame = card(parent, QStringLiteral("Buttons"), &content);

    // The trailing stretch takes the spare width, which keeps the four buttons packed at the left.
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(new PushButton(icon(FluentIcon::Document), QStringLiteral("Add Files"), frame));
    first->addWidget(new PushButton(icon(FluentIcon::Folder), QStringLiteral("Add Folder"), frame));
    auto *disabled = new PushButton(icon(FluentIcon::Delete), QStringLiteral("Clear List"), frame);
    disabled->setEnabled(false);
    first->addWidget(disabled);
    first->addWidget(new PrimaryPushButton(QStringLiteral("OK"), frame));
    first->addStretch(1);
    content->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    auto *split = new PrimarySplitPushButton(QStringLiteral("Convert All"), frame);
    // A fixed object name lets this button be located by name, for example with findChild.
    split->setObjectName(QStringLiteral("gallerySplit"));
    auto *zipMenu = new RoundMenu(frame);
    zipMenu->addAction(icon(FluentIcon::FolderZip), QStringLiteral("Convert & Zip"));
    // The zip menu becomes the split button's flyout, so the secondary action sits beside the main
    // Convert All button.
    split->setFlyout(zipMenu);
    second->addWidget(split);
    auto *disabledPrimary = new PrimaryPushButton(QStringLiteral("Cancel All"), frame);
    disabledPrimary->setEnabled(false);
    second->addWidget(disabledPrimary);
    auto *theme = new TransparentDropDownPushButton(icon(FluentIcon::Palette), QStringLiteral("Theme"), frame);
    // The menu is parented to frame, so it lives as long as the card rather than the button.
    theme->setMenu(themeMenu(frame));
    second->addWidget(theme);
    auto *language = new TransparentDropDownPushButton(icon(FluentIcon::Language), QStringLiteral("Language"), frame);
    second->addWidget(language);
    second->addStretch(1);
    // These buttons are added after the stretch, so they line up at the right end of the row, each
    // fixed at 32x32.
    const FluentIcon tools[] = {FluentIcon::Copy, FluentIcon::Settings, FluentIcon::History,
                                FluentIcon::Up,   FluentIcon::Down,     FluentIcon::Delete};
    for (const FluentIcon role : tools) {
        auto *tool = new TransparentToolButton(role, frame);
        tool->setFixedSize(32, 32);
        second->addWidget(tool);
    }
    content->addLayout(second);
    return frame;
}

QWidget *makeInputCard(QWidget *parent)
{
    QVBoxLayout *content = nullptr;
    QWidget *frame = card(parent, QStringLiteral("Inputs"), &content);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);

    auto *sort = new ComboBox(frame);
    sort->setPlaceholderText(QStringLiteral("Sort"));
    sort->addItems({QStringLiteral("Name (A-Z)"), QStringLiteral("Size"), QStringLiteral("Status")});
    // An index of -1 leaves no item selected, so the Sort placeholder is what the combo box shows.
    sort->setCurrentIndex(-1);
    sort->setFixedWidth(130);
    auto *finish = new ComboBox(frame);
    finish->addItems({QStringLiteral("Do nothing"), QStringLiteral("Open folder"), QStringLiteral("Sleep")});
    finish->setFixedWidth(150);
    auto *search = new SearchLineEdit(frame);
    search->setPlaceholderText(QStringLiteral("Search files..."));
    search->setFixedWidth(260);
    auto *output = new LineEdit(frame);
    output->setPlaceholderText(QStringLiteral("Same as each input file..."));
    auto *size = new SpinBox(frame);
    // The value 72 must fall inside the 8 to 512 range set just before it.
    size->setRange(8, 512);
    size->setValue(72);
    size->setFixedWidth(130);
    auto *quality = new Slider(Qt::Horizontal, frame);
    quality->setRange(10, 100);
    quality->setValue(80);
    quality->setFixedWidth(150);
    auto *on = new SwitchButton(frame);
    on->setOnText(QStringLiteral("On"));
    on->setOffText(QStringLiteral("Off"));
    on->setChecked(true);
    auto *off = new SwitchButton(frame);
    off->setOnText(QStringLiteral("On"));
    off->setOffText(QStringLiteral("Off"));
    // Only the off text is set and the switch is disabled, so it starts unchecked and shows
    // Disabled.
    auto *locked = new SwitchButton(frame);
    locked->setOffText(QStringLiteral("Disabled"));
    locked->setEnabled(false);

    grid->addWidget(sort, 0, 0);
    grid->addWidget(finish, 0, 1);
    grid->addWidget(search, 0, 2);
    // The output field spans one row and three columns, which makes it as wide as the three row-0
    // controls together.
    grid->addWidget(output, 1, 0, 1, 3);
    grid->addWidget(size, 2, 0);
    grid->addWidget(quality, 2, 1);
    auto *switches = new QHBoxLayout;
    switches->setSpacing(16);
    switches->addWidget(on);
    switches->addWidget(off);
    switches->addWidget(locked);
    switches->addStretch(1);
    grid->addLayout(switches, 2, 2);
    content->addLayout(grid);

    auto *bars = new QHBoxLayout;
    bars->setSpacing(16);
    // Three bars show the values 0, 40 and 100. Each is added with stretch factor 1, so they share
    // the row's width equally.
    for (const int value : {0, 40, 100}) {
        auto *bar = new ProgressBar(frame);
        bar->setValue(value);
        bar->setFixedHeight(4);
        bars->addWidget(bar, 1);
    }
    content->addLayout(bars);
    // The stretch takes any extra height, so the grid and bars stay at the top of the card.
    content->addStretch(1);
    return frame;
}

QWidget *makeListCard(QWidget *parent)
{
    QVBoxLayout *content = nullptr;
    QWidget *frame = card(parent, QStringLiteral("Pivot and scroll area"), &content);
    auto *pivot = new Pivot(frame);
    pivot->addItem(QStringLiteral("convert"), QStringLiteral("Convert"));
    pivot->addItem(QStringLiteral("compress"), QStringLiteral("Compress"));
    pivot->addItem(QStringLiteral("split"), QStringLiteral("Split"));
    pivot->addItem(QStringLiteral("join"), QStringLiteral("Join"));
    content->addWidget(pivot);

    auto *scroller = new SmoothScrollArea(frame);
    // A resizable widget makes the list track the viewport's width. With the horizontal bar turned
    // off, rows only scroll vertically.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget(scroller);
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(4);
    const char *files[] = {"holiday-video.mp4", "podcast-episode-12.wav", "logo.svg",   "scan-0042.png",
                           "interview.mov",     "theme-song.flac",        "poster.jpg", "screen-capture.mkv"};
    int index = 0;
    for (const char *file : files) {
        auto *row = new QWidget(list);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        line->setSpacing(10);
        auto *handle = new TransparentToolButton(FluentIcon::Menu, row);
        handle->setFixedSize(24, 24);
        line->addWidget(handle);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new BodyLabel(QString::fromLatin1(file), row));
        // Sizes grow by 7 per row: index 0 shows 12 MB and index 7 shows 61 MB.
        texts->addWidget(new CaptionLabel(QStringLiteral("%1 MB").arg(12 + index * 7), row));
        line->addLayout(texts, 1);
        auto *progress = new ProgressBar(row);
        progress->setFixedSize(120, 4);
        // Multiplying by 37 and taking modulo 101 spreads the values across 0 to 100. Index 1
        // gives 37, index 2 gives 74, index 3 gives 111 % 101 = 10, and index 7 gives 57.
        progress->setValue((index * 37) % 101);
        line->addWidget(progress);
        auto *remove = new TransparentToolButton(FluentIcon::Delete, row);
        remove->setFixedSize(32, 32);
        line->addWidget(remove);
        rows->addWidget(row);
        ++index;
    }
    // With few rows, this stretch keeps them packed at the top of the list.
    rows->addStretch(1);
    scroller->setWidget(list);
    // QScrollArea::setWidget turns autoFillBackground on for the widget it receives. Setting it
    // back to false after that call keeps the list transparent over the card's layer colour.
    list->setAutoFillBackground(false);
    // Stretch factor 1 gives the scroll area all the card height left below the pivot.
    content->addWidget(scroller, 1);
    return frame;
}

}  // namespace velmora::fluent::gallery
