#pragma once

#include "app/runchoices.h"
#include "engine/jobs/mode.h"
#include "translations/translations.h"

#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace velmora {

class DropArea;
struct RowServices;

namespace fluent {
class ComboBox;
class LineEdit;
class Pivot;
class PrimarySplitPushButton;
class PushButton;
class SearchLineEdit;
class Slider;
class TransparentToolButton;
}  // namespace fluent

// The main page: the menu bar row's place, the header (title, search, sort, apply-to-all, mode
// tabs), the output bar (output folder, join and compress controls, finish action; the join and
// compress controls take a second line when one has no room for them), the list area and the
// bottom bar. It knows its own looks per mode and its texts; the window connects
// the controls to the work. User-interface thread only.
class MainPage final : public QWidget
{
    Q_OBJECT

public:
    MainPage(Translator t, QWidget *parent);

    // Puts the menu bar row at the very top (the previous row was taken out by its builder).
    void set_menubar(QWidget *row);

    // Join and compress controls shown for their mode, the main action's caption.
    void apply_mode(Mode mode);
    // Every text of the page in the language of `t`, the main action's caption by `mode`. The
    // sort and finish-action choices keep their index (the sort may stay unchosen) and nothing
    // is written to the store or sorted again.
    void retranslate(Translator t, Mode mode);
    // The main action button's caption, sized to it.
    void set_action_caption(const QString &caption);

    // The output folder as a batch reads it: the field's text, trimmed.
    QString output_dir() const;
    void set_output_dir(const QString &folder);
    // The page's choices for a run as they stand now.
    RunChoices run_choices() const;

    // Measures, in every language and mode, the width each bar and a file row (made on
    // `rows` for the measure) need so that none of their controls is cut or covers another,
    // and asks at least the widest from then on (through minimumSizeHint), so a language or
    // mode switch never squeezes a bar or a row. The output bar counts with its widest group,
    // as it wraps; a row with the list's margins and scroll bar. Needs the page shown, since
    // hidden controls take no room; the texts are those of the page's language and `mode`
    // again afterwards.
    void fit_minimum_width(Mode mode, const RowServices &rows);
    QSize minimumSizeHint() const override;
    // The page's controls in the order Tab visits them, as they stand on the screen: the menu
    // bar row, the header with the mode tabs, the output bar, then `list` (the rows' controls),
    // then the bottom bar. Hidden and disabled controls are in it too.
    QList<QWidget *> focus_chain(const QList<QWidget *> &list) const;
    // The page's bars, top to bottom: the menu bar row (once placed), the header, the output
    // bar and the bottom bar.
    QList<QWidget *> bars() const;

signals:
    // The user picked a mode tab.
    void mode_chosen(velmora::Mode mode);

public:
    QVBoxLayout *page_layout() const { return _page_layout; }
    fluent::SearchLineEdit *search_inp() const { return _search_inp; }
    fluent::ComboBox *sort_combo() const { return _sort_combo; }
    fluent::TransparentToolButton *apply_all_btn() const { return _apply_all_btn; }
    fluent::Pivot *pivot() const { return _pivot; }
    QLabel *lbl_od() const { return _lbl_od; }
    fluent::LineEdit *inp_od() const { return _inp_od; }
    fluent::PushButton *btn_od() const { return _btn_od; }
    QLabel *join_fmt_lbl() const { return _join_fmt_lbl; }
    fluent::ComboBox *join_fmt_combo() const { return _join_fmt_combo; }
    QLabel *wm_lbl() const { return _wm_lbl; }
    fluent::LineEdit *wm_inp() const { return _wm_inp; }
    fluent::TransparentToolButton *wm_btn() const { return _wm_btn; }
    QLabel *global_qual_lbl() const { return _global_qual_lbl; }
    fluent::Slider *global_qual_slider() const { return _global_qual_slider; }
    QLabel *lbl_finish() const { return _lbl_finish; }
    fluent::ComboBox *finish_action_combo() const { return _finish_action_combo; }
    QScrollArea *scroll_area() const { return _scroll; }
    DropArea *drop_area() const { return _drop_area; }
    QVBoxLayout *list_layout() const { return _list_layout; }
    QLabel *empty_lbl() const { return _empty_lbl; }
    QLabel *status_lbl() const { return _status_lbl; }
    fluent::PushButton *btn_add_files() const { return _btn_add_files; }
    fluent::PushButton *btn_add_folder() const { return _btn_add_folder; }
    fluent::PushButton *btn_clear() const { return _btn_clear; }
    fluent::PrimarySplitPushButton *btn_convert_all() const { return _btn_convert_all; }
    QMenu *ca_menu() const { return _ca_menu; }
    QAction *act_zip() const { return _act_zip; }

private:
    QWidget *_build_header();
    QWidget *_build_output_bar();
    QWidget *_build_list_area();
    QWidget *_build_bottom_bar();
    void _fill_finish_actions();
    void _fill_sort_choices();
    void _set_tab_order();
    void _keep_minimum_widths();

    Translator _t;
    QVBoxLayout *_page_layout;
    QWidget *_header = nullptr;
    QWidget *_output_bar = nullptr;
    QWidget *_join_group = nullptr;
    QWidget *_quality_group = nullptr;
    QWidget *_bottom_bar = nullptr;
    int _minimum_width = 0;
    fluent::SearchLineEdit *_search_inp = nullptr;
    fluent::ComboBox *_sort_combo = nullptr;
    fluent::TransparentToolButton *_apply_all_btn = nullptr;
    fluent::Pivot *_pivot = nullptr;
    QLabel *_lbl_od = nullptr;
    fluent::LineEdit *_inp_od = nullptr;
    fluent::PushButton *_btn_od = nullptr;
    QLabel *_join_fmt_lbl = nullptr;
    fluent::ComboBox *_join_fmt_combo = nullptr;
    QLabel *_wm_lbl = nullptr;
    fluent::LineEdit *_wm_inp = nullptr;
    fluent::TransparentToolButton *_wm_btn = nullptr;
    QLabel *_global_qual_lbl = nullptr;
    fluent::Slider *_global_qual_slider = nullptr;
    QLabel *_lbl_finish = nullptr;
    fluent::ComboBox *_finish_action_combo = nullptr;
    QScrollArea *_scroll = nullptr;
    DropArea *_drop_area = nullptr;
    QVBoxLayout *_list_layout = nullptr;
    QLabel *_empty_lbl = nullptr;
    QLabel *_status_lbl = nullptr;
    fluent::PushButton *_btn_add_files = nullptr;
    fluent::PushButton *_btn_add_folder = nullptr;
    fluent::PushButton *_btn_clear = nullptr;
    fluent::PrimarySplitPushButton *_btn_convert_all = nullptr;
    QMenu *_ca_menu = nullptr;
    QAction *_act_zip = nullptr;
    QWidget *_menubar_row = nullptr;
};

// The main action's caption key per mode.
QString action_caption_key(Mode mode);

}  // namespace velmora
