/*
 * Builds the main page's widgets once, in the constructor: the header, a wrapping output bar, the
 * scrolling list area, a separator line and the bottom bar. The window reaches those widgets
 * through accessors. Every text comes from the translator held in _t. retranslate refills each
 * caption, rebuilds the two combo lists with their signals blocked so each keeps its index, and
 * sets minimum widths again so no control is narrower than its text. apply_mode shows the join or
 * compress groups. fit_minimum_width steps through every language and mode to find the widest bar
 * or row, then puts back the page's own translator and mode.
 */
#include "app/mainpage.h"

#include "fluent/bodylabel.h"
#include "fluent/combobox.h"
#include "fluent/icons.h"
#include "fluent/lineedit.h"
#include "fluent/pivot.h"
#include "fluent/pivotitem.h"
#include "fluent/primarysplitpushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/roundmenu.h"
#include "fluent/searchlineedit.h"
#include "fluent/slider.h"
#include "fluent/smoothscrollarea.h"
#include "fluent/splitbuttonpart.h"
#include "fluent/titlelabel.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/droparea.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"
#include "app/menubar.h"
#include "app/wraplayout.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

using fluent::FluentIcon;

// The mode tabs in their order, with their caption keys. A tab's route key is its mode's text.
struct Tab
{
    Mode mode;
    const char *caption_key;
};
// This order is both the pivot's tab order and the keyboard focus order of the tabs.
constexpr Tab TABS[] = {
    {Mode::Convert, "tab_convert"},
    {Mode::Compress, "tab_compress"},
    {Mode::Split, "tab_split"},
    {Mode::Join, "tab_join"},
};

// Shown in upper case; run_choices lowers the chosen one, so "MP4" reaches a run as "mp4".
constexpr const char *JOIN_FORMATS[] = {"MP4", "AVI", "MOV", "MKV", "WEBM", "MP3", "WAV"};
// A choice's index here is what the settings store keeps and what run_choices turns into a
// FinishAction, so the order matters. The bound of 4 in the constructor is this array's length.
constexpr const char *FINISH_ACTIONS[] = {"action_none", "action_open", "action_sleep", "action_shutdown"};
constexpr const char *SORT_CHOICES[] = {"sort_name", "sort_size", "sort_status"};

// The narrowest the output folder field gets: about 30 characters of a path.
constexpr int OUTPUT_FIELD_MIN_WIDTH = 220;
// The search field gives up width, down to this, before anything in the header is cut.
constexpr int SEARCH_MIN_WIDTH = 160;
// The search field grows, by its stretch factor, from SEARCH_MIN_WIDTH up to this width.
constexpr int SEARCH_WIDTH = 260;
// The status line keeps room for the count of a list this long.
constexpr int LONG_LIST_COUNT = 9999;
// The height of one line of the output bar's controls.
constexpr int CONTROL_LINE_HEIGHT = 36;

// Gives a bar a fixed height and a horizontal layout that the bar owns.
QHBoxLayout *bar_layout(QWidget *bar, int height, const QMargins &margins, int spacing)
{
    bar->setFixedHeight(height);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// A control at least `floor` wide, and never narrower than its text: a minimum width set on a
// widget replaces its own in a layout's sums, so it is set again whenever the text changes.
void keep_at_least(QWidget *control, int floor)
{
    control->setMinimumWidth(0);
    control->setMinimumWidth(std::max(floor, control->minimumSizeHint().width()));
}

// Controls that stay together on one line of the output bar.
QWidget *control_group(QWidget *bar)
{
    auto *group = new QWidget(bar);
    // The fixed height is one control line, so WrapLayout moves the group whole and never splits
    // it.
    group->setFixedHeight(CONTROL_LINE_HEIGHT);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return group;
}

}  // namespace

// Join leaves the switch and reaches the final return, so any value outside the first three cases
// also gets "join_all".
QString action_caption_key(Mode mode)
{
    switch (mode) {
    case Mode::Convert:
        return QStringLiteral("convert_all");
    case Mode::Compress:
        return QStringLiteral("compress_all");
    case Mode::Split:
        return QStringLiteral("split_all");
    case Mode::Join:
        break;
    }
    return QStringLiteral("join_all");
}

MainPage::MainPage(Translator t, QWidget *parent)
    : QWidget(parent)
    , _t(std::move(t))
    , _page_layout(new QVBoxLayout(this))
{
    _page_layout->setContentsMargins(0, 0, 0, 0);
    _page_layout->setSpacing(0);
    _page_layout->addWidget(_build_header());
    _page_layout->addWidget(_build_output_bar());
    _page_layout->addWidget(_build_list_area(), 1);

    auto *separator = new QFrame(this);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("QFrame { background: rgba(128, 128, 128, 51); border: none; }"));
    _page_layout->addWidget(separator);
    _page_layout->addWidget(_build_bottom_bar());

    // A stored folder is used only if it is still a folder; otherwise the field stays empty and
    // shows its placeholder.
    const QString stored_output = SettingsStore::text(SettingKey::LastOutputDir, QString());
    if (!stored_output.isEmpty() && QFileInfo(stored_output).isDir()) {
        _inp_od->setText(stored_output);
    }
    // Texts come first, so apply_mode's visibility and caption, and the tab order set last, apply
    // to fully built controls.
    retranslate(_t, Mode::Convert);
    apply_mode(Mode::Convert);
    _set_tab_order();
}

QWidget *MainPage::_build_header()
{
    auto *header = new QWidget(this);
    _header = header;
    auto *layout = bar_layout(header, 50, QMargins(16, 4, 16, 4), 6);
    layout->addWidget(new fluent::TitleLabel(QStringLiteral("Velmora"), header));
    // Takes only what the search field, growing first, leaves.
    layout->addStretch(0);

    _search_inp = new fluent::SearchLineEdit(header);
    _search_inp->setMinimumWidth(SEARCH_MIN_WIDTH);
    _search_inp->setMaximumWidth(SEARCH_WIDTH);
    layout->addWidget(_search_inp, 1);

    _sort_combo = new fluent::ComboBox(header);
    _fill_sort_choices();
    layout->addWidget(_sort_combo);

    _apply_all_btn = new fluent::TransparentToolButton(FluentIcon::Copy, header);
    _apply_all_btn->setFixedSize(38, 38);
    layout->addWidget(_apply_all_btn);
    layout->addSpacing(16);

    _pivot = new fluent::Pivot(header);
    for (const auto &tab : TABS) {
        // Each tab's route key is its mode's text, independent of language; only the caption is
        // translated.
        _pivot->addItem(mode_text(tab.mode), _t(QString::fromLatin1(tab.caption_key), {}));
    }
    // The tabs' route keys are the modes' texts; past the pivot a mode is its type again.
    connect(_pivot, &fluent::Pivot::currentItemChanged, this, [this](const QString &key) {
        // A key that is no mode text emits nothing.
        if (const std::optional<Mode> mode = mode_from_text(key)) {
            emit mode_chosen(*mode);
        }
    });
    layout->addWidget(_pivot);
    layout->addSpacing(4);
    return header;
}

QWidget *MainPage::_build_output_bar()
{
    _output_bar = new QWidget(this);
    auto *layout = new WrapLayout(_output_bar);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(12);
    layout->setLineSpacing(4);

    QWidget *folder = control_group(_output_bar);
    _lbl_od = new fluent::BodyLabel(folder);
    folder->layout()->addWidget(_lbl_od);
    _inp_od = new fluent::LineEdit(folder);
    _inp_od->setMinimumWidth(OUTPUT_FIELD_MIN_WIDTH);
    // The cast holds because control_group always installs a QHBoxLayout; only that type's
    // addWidget takes the stretch factor that lets the field widen.
    static_cast<QHBoxLayout *>(folder->layout())->addWidget(_inp_od, 1);
    _btn_od = new fluent::PushButton(folder);
    folder->layout()->addWidget(_btn_od);
    // The folder group stretches to fill whatever its line leaves.
    layout->addGroup(folder, WrapLayout::Fill::Stretch);

    // The join controls, the compress control for all rows: they make way first.
    _join_group = control_group(_output_bar);
    _join_fmt_lbl = new fluent::BodyLabel(_join_group);
    _join_group->layout()->addWidget(_join_fmt_lbl);
    _join_fmt_combo = new fluent::ComboBox(_join_group);
    for (const char *format : JOIN_FORMATS) {
        _join_fmt_combo->addItem(QString::fromLatin1(format));
    }
    _join_fmt_combo->setCurrentIndex(0);
    _join_group->layout()->addWidget(_join_fmt_combo);
    _wm_lbl = new fluent::BodyLabel(_join_group);
    _join_group->layout()->addWidget(_wm_lbl);
    _wm_inp = new fluent::LineEdit(_join_group);
    _wm_inp->setFixedWidth(120);
    _wm_inp->setText(SettingsStore::text(SettingKey::WmText, QString()));
    _join_group->layout()->addWidget(_wm_inp);
    _wm_btn = new fluent::TransparentToolButton(FluentIcon::Settings, _join_group);
    _wm_btn->setFixedSize(32, 32);
    _join_group->layout()->addWidget(_wm_btn);
    // The join group keeps its natural width and, when its line has no room, moves down to a new
    // line.
    layout->addGroup(_join_group, WrapLayout::Fill::Natural, WrapLayout::Wrap::MovesDown);

    _quality_group = control_group(_output_bar);
    _global_qual_lbl = new fluent::BodyLabel(_quality_group);
    _quality_group->layout()->addWidget(_global_qual_lbl);
    _global_qual_slider = new fluent::Slider(Qt::Horizontal, _quality_group);
    _global_qual_slider->setRange(10, 100);
    // A quality from 10 to 100, starting at 80.
    _global_qual_slider->setValue(80);
    _global_qual_slider->setFixedWidth(150);
    _quality_group->layout()->addWidget(_global_qual_slider);
    layout->addGroup(_quality_group, WrapLayout::Fill::Natural, WrapLayout::Wrap::MovesDown);

    QWidget *finish = control_group(_output_bar);
    _lbl_finish = new fluent::BodyLabel(finish);
    finish->layout()->addWidget(_lbl_finish);
    _finish_action_combo = new fluent::ComboBox(finish);
    _fill_finish_actions();
    // Set before the handler is connected: starting writes nothing. An index the list does
    // not have (edited outside the program) shows the first entry.
    const int stored_index = SettingsStore::integer(SettingKey::FinishActionIndex, 0);
    _finish_action_combo->setCurrentIndex(stored_index >= 0 && stored_index < 4 ? stored_index : 0);
    connect(_finish_action_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [](int index) {
        // A negative index (no entry chosen) is never stored.
        if (index >= 0) {
            SettingsStore::set_integer(SettingKey::FinishActionIndex, index);
        }
    });
    finish->layout()->addWidget(_finish_action_combo);
    // The finish action holds to the right end of its line.
    layout->addGroup(finish, WrapLayout::Fill::KeepRight);

    return _output_bar;
}

QWidget *MainPage::_build_list_area()
{
    _scroll = new fluent::SmoothScrollArea(this);
    // Resizable, so the drop area, and with it the rows, follows the scroll area's width.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);

    _drop_area = new DropArea(_scroll);
    _list_layout = new QVBoxLayout(_drop_area);
    _list_layout->setContentsMargins(8, 8, 8, 8);
    _list_layout->setSpacing(4);
    // Rows stack from the top instead of spreading over the height.
    _list_layout->setAlignment(Qt::AlignTop);

    _empty_lbl = new QLabel(_drop_area);
    _empty_lbl->setAlignment(Qt::AlignCenter);
    _empty_lbl->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 179); font-size: 14px;"));
    _list_layout->addWidget(_empty_lbl);
    _scroll->setWidget(_drop_area);
    return _scroll;
}

QWidget *MainPage::_build_bottom_bar()
{
    auto *bar = new QWidget(this);
    _bottom_bar = bar;
    auto *layout = bar_layout(bar, 56, QMargins(16, 8, 16, 8), 8);
    _status_lbl = new fluent::BodyLabel(bar);
    // The room the buttons leave: a long status (an archive's progress) is cut there rather
    // than squeezing the buttons.
    _status_lbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(_status_lbl, 1);

    // The buttons start with empty text; retranslate gives them their captions.
    _btn_add_files = new fluent::PushButton(fluent::icon(FluentIcon::Document), QString(), bar);
    layout->addWidget(_btn_add_files);
    _btn_add_folder = new fluent::PushButton(fluent::icon(FluentIcon::Folder), QString(), bar);
    layout->addWidget(_btn_add_folder);
    _btn_clear = new fluent::PushButton(fluent::icon(FluentIcon::Delete), QString(), bar);
    layout->addWidget(_btn_clear);

    _btn_convert_all = new fluent::PrimarySplitPushButton(bar);
    _ca_menu = new fluent::RoundMenu(_btn_convert_all);
    // The zip action is the only entry of the main button's menu; its text comes from retranslate.
    _act_zip = _ca_menu->addAction(fluent::icon(FluentIcon::FolderZip), QString());
    _btn_convert_all->setFlyout(_ca_menu);
    // Return, Enter and Down on the arrow part open the menu without a mouse.
    open_menu_on_keys(_btn_convert_all->arrowPart(), [button = _btn_convert_all] { button->showFlyout(); });
    layout->addWidget(_btn_convert_all);
    return bar;
}

void MainPage::_fill_finish_actions()
{
    // clear() drops the index to -1. The blocker keeps the store handler from seeing that, and the
    // saved index is then put back. On the first call the combo is empty, so the index stays -1
    // until the constructor sets the stored one.
    const int index = _finish_action_combo->currentIndex();
    const QSignalBlocker blocker(_finish_action_combo);
    _finish_action_combo->clear();
    for (const char *key : FINISH_ACTIONS) {
        _finish_action_combo->addItem(_t(QString::fromLatin1(key), {}));
    }
    _finish_action_combo->setCurrentIndex(index);
}

void MainPage::_fill_sort_choices()
{
    // An unchosen sort (-1) stays unchosen, and the placeholder shows.
    const int index = _sort_combo->currentIndex();
    const QSignalBlocker blocker(_sort_combo);
    _sort_combo->clear();
    for (const char *key : SORT_CHOICES) {
        _sort_combo->addItem(_t(QString::fromLatin1(key), {}));
    }
    _sort_combo->setPlaceholderText(_t(QStringLiteral("sort"), {}));
    _sort_combo->setCurrentIndex(index);
}

void MainPage::set_menubar(QWidget *row)
{
    _menubar_row = row;
    // Placed at index 0, above the header, and joined to the tab order, which the call below sets
    // again.
    row->setParent(this);
    _page_layout->insertWidget(0, row);
    row->show();
    _set_tab_order();
}

QList<QWidget *> MainPage::focus_chain(const QList<QWidget *> &list) const
{
    QList<QWidget *> chain;
    if (_menubar_row != nullptr) {
        // Only the row's own buttons, not those nested inside them, so the order is that of the
        // row's direct children.
        const QList<QAbstractButton *> buttons =
            _menubar_row->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        for (QAbstractButton *button : buttons) {
            chain << button;
        }
    }
    chain << _search_inp << _sort_combo << _apply_all_btn;
    for (const auto &tab : TABS) {
        // Each tab's item is found by its route key, in TABS order.
        chain << _pivot->item(mode_text(tab.mode));
    }
    chain << _inp_od << _btn_od << _join_fmt_combo << _wm_inp << _wm_btn << _global_qual_slider << _finish_action_combo;
    chain << list;
    chain << _btn_add_files << _btn_add_folder << _btn_clear << _btn_convert_all->mainPart()
          << _btn_convert_all->arrowPart();
    return chain;
}

void MainPage::_set_tab_order()
{
    // With an empty list, the bottom bar's first button follows the finish-action combo directly.
    const QList<QWidget *> chain = focus_chain({});
    for (int i = 1; i < chain.size(); ++i) {
        // Each control is linked to the one before it, which makes the whole chain one Tab path.
        setTabOrder(chain[i - 1], chain[i]);
    }
}

void MainPage::apply_mode(Mode mode)
{
    const bool join = mode == Mode::Join;
    const bool compress = mode == Mode::Compress;
    for (QWidget *control :
         {static_cast<QWidget *>(_join_fmt_lbl), static_cast<QWidget *>(_join_fmt_combo),
          static_cast<QWidget *>(_wm_lbl), static_cast<QWidget *>(_wm_inp), static_cast<QWidget *>(_wm_btn)}) {
        // The controls are hidden one by one as well as through their group.
        control->setVisible(join);
    }
    _global_qual_lbl->setVisible(compress);
    _global_qual_slider->setVisible(compress);
    _join_group->setVisible(join);
    _quality_group->setVisible(compress);
    set_action_caption(_t(action_caption_key(mode), {}));
}

void MainPage::set_action_caption(const QString &caption)
{
    _btn_convert_all->setText(caption);
    _btn_convert_all->setAccessibleName(caption);
    // The button is polished again, then adjustSize sizes it to the new caption.
    _btn_convert_all->style()->unpolish(_btn_convert_all);
    _btn_convert_all->style()->polish(_btn_convert_all);
    _btn_convert_all->adjustSize();
    _btn_convert_all->update();
}

void MainPage::retranslate(Translator t, Mode mode)
{
    // Set first: every text below and both _fill_ calls read the new translator.
    _t = std::move(t);
    _lbl_od->setText(_t(QStringLiteral("output_dir"), {}));
    _inp_od->setPlaceholderText(_t(QStringLiteral("output_dir_ph"), {}));
    _inp_od->setAccessibleName(_lbl_od->text());
    _inp_od->setToolTip(_t(QStringLiteral("output_folder_tip"), {}));
    _btn_od->setText(_t(QStringLiteral("browse_output"), {}));
    _lbl_finish->setText(_t(QStringLiteral("finish_action"), {}));
    _finish_action_combo->setAccessibleName(_lbl_finish->text());
    _fill_finish_actions();
    _search_inp->setPlaceholderText(_t(QStringLiteral("search_ph"), {}));
    _btn_add_files->setText(_t(QStringLiteral("add_files"), {}));
    _btn_add_folder->setText(_t(QStringLiteral("add_folder"), {}));
    _btn_clear->setText(_t(QStringLiteral("clear_list"), {}));
    set_action_caption(_t(action_caption_key(mode), {}));
    // An action's text takes "&" as a mnemonic mark: "Convert & Zip" would show "Convert _Zip".
    _act_zip->setText(_t(QStringLiteral("convert_and_zip"), {}).replace(QLatin1Char('&'), QLatin1String("&&")));
    _empty_lbl->setText(_t(QStringLiteral("drop_files_here"), {}));
    _fill_sort_choices();
    // Read after _fill_sort_choices has set the placeholder in the new language.
    _sort_combo->setAccessibleName(_sort_combo->placeholderText());
    _apply_all_btn->setToolTip(_t(QStringLiteral("apply_to_all_tip"), {}));
    _apply_all_btn->setAccessibleName(_apply_all_btn->toolTip());
    _join_fmt_lbl->setText(_t(QStringLiteral("target_format"), {}));
    _join_fmt_combo->setAccessibleName(_join_fmt_lbl->text());
    _wm_lbl->setText(_t(QStringLiteral("watermark"), {}));
    _wm_inp->setAccessibleName(_wm_lbl->text());
    // The button opens the watermark's settings; the label names the text field beside it.
    _wm_btn->setToolTip(_t(QStringLiteral("watermark_settings"), {}));
    _wm_btn->setAccessibleName(_wm_btn->toolTip());
    _global_qual_lbl->setText(_t(QStringLiteral("quality"), {}));
    _global_qual_slider->setAccessibleName(_global_qual_lbl->text());
    for (const auto &tab : TABS) {
        _pivot->setItemText(mode_text(tab.mode), _t(QString::fromLatin1(tab.caption_key), {}));
    }
    _pivot->update();
    // Last, because each minimum width is measured from texts set above.
    _keep_minimum_widths();
}

void MainPage::_keep_minimum_widths()
{
    // 110 px, or what the language's text needs: "Dossier de sortie:" would be cut.
    keep_at_least(_lbl_od, 110);
    keep_at_least(_btn_od, 80);
    keep_at_least(_join_fmt_combo, 100);
    keep_at_least(_finish_action_combo, 150);
    keep_at_least(_sort_combo, 130);
    keep_at_least(_btn_add_files, 130);
    keep_at_least(_btn_add_folder, 130);
    keep_at_least(_btn_clear, 140);
    // The status takes what the buttons leave, and keeps room for the count of a long list.
    _status_lbl->setMinimumWidth(_status_lbl->fontMetrics().horizontalAdvance(
        _t(QStringLiteral("files_ready"), {{QStringLiteral("n"), LONG_LIST_COUNT}})));
}

void MainPage::fit_minimum_width(Mode mode, const RowServices &rows)
{
    // A copy of the page's own translator, put back after the loop, since retranslate replaces _t
    // in each language.
    const Translator own = _t;
    // Around a row: the list's margins and the scroll bar a long list shows beside it.
    const QMargins margins = _list_layout->contentsMargins();
    // Example: list margins of 8 and 8 and a 12 px scroll bar make around_row 28.
    const int around_row = margins.left() + margins.right() + _scroll->verticalScrollBar()->sizeHint().width();
    int widest = 0;
    for (const Language &language : LANGUAGES()) {
        const QString code = QString::fromLatin1(language.code);
        const Translator t = [code](const QString &key, const TextValues &values) {
            return translate(code, key, values);
        };
        // Each retranslate also resets the minimum widths to that language's texts, so the
        // measures below see them.
        retranslate(t, mode);
        for (const auto &tab : TABS) {
            apply_mode(tab.mode);
            for (const QWidget *bar : bars()) {
                widest = std::max(widest, bar->minimumSizeHint().width());
            }
            // A row needs its own narrowest width plus the room around it in the list.
            widest = std::max(widest, FileRow::narrowest(tab.mode, t, rows) + around_row);
        }
    }
    // Puts back the page's own language and mode, including their minimum widths and captions.
    retranslate(own, mode);
    apply_mode(mode);
    // updateGeometry makes the layouts above ask minimumSizeHint again.
    _minimum_width = widest;
    updateGeometry();
}

QSize MainPage::minimumSizeHint() const
{
    // Never less than the widgets' own minimum; the height stays Qt's.
    return QWidget::minimumSizeHint().expandedTo(QSize(_minimum_width, 0));
}

QList<QWidget *> MainPage::bars() const
{
    QList<QWidget *> bars;
    if (_menubar_row != nullptr) {
        bars << _menubar_row;
    }
    bars << _header << _output_bar << _bottom_bar;
    return bars;
}

QString MainPage::output_dir() const
{
    // Surrounding spaces typed in the field do not reach a run.
    return _inp_od->text().trimmed();
}

RunChoices MainPage::run_choices() const
{
    RunChoices choices;
    choices.output_dir = output_dir();
    choices.join_format = _join_fmt_combo->currentText().toLower();
    choices.watermark = _wm_inp->text().trimmed();
    const int finish = _finish_action_combo->currentIndex();
    // An index outside 0 to ShutDown, including -1 for none, means Nothing.
    choices.finish = finish >= 0 && finish <= static_cast<int>(FinishAction::ShutDown)
        ? static_cast<FinishAction>(finish)
        : FinishAction::Nothing;
    return choices;
}

void MainPage::set_output_dir(const QString &folder)
{
    // Set as given, not trimmed; output_dir trims it when read.
    _inp_od->setText(folder);
}

}  // namespace velmora
