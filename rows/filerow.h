#pragma once

#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mode.h"
#include "rows/rowservices.h"
#include "rows/rowstate.h"
#include "translations/translations.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QSlider;

namespace velmora {

namespace fluent {
class BodyLabel;
class CaptionLabel;
class ComboBox;
class ProgressBar;
class PushButton;
class Slider;
class TransparentToolButton;
}  // namespace fluent

class RowDrag;

// One line of the file list: thumbnail, name and type line, status block, the controls of the
// current mode and the buttons to run, reorder, configure and remove the file. It owns its
// FileItem for its whole life. The window starts jobs and drives the row's RowState through
// the status setters; the row renders it and reports the user's wishes through its signals.
// Its widgets are made and drawn in rowview.cpp, the drag from its handle is a RowDrag.
// User-interface thread only: a job reaches a row only through the window, which checks that
// it still exists.
class FileRow final : public QWidget
{
    Q_OBJECT

public:
    // Gives the row's position in the window's list (every row counts, hidden ones too); the
    // list sets it so a drag from the handle can carry "reorder:<position>".
    using PositionLookup = std::function<int(const FileRow *row)>;

    // When the row's own widgets are made. A long list makes its rows WhenShown: a row then
    // costs one bare widget until it is first shown, and answers the window's questions from
    // its state until then (a fresh row: no status, the mode's action enabled).
    enum class Build { Now, WhenShown };

    // The services must outlive the row.
    FileRow(std::unique_ptr<FileItem> item, const RowServices &services, Translator t, Mode mode,
            QWidget *parent = nullptr, Build build = Build::Now);
    ~FileRow() override;

    bool built() const { return _w != nullptr; }
    void setVisible(bool visible) override;

    FileItem &item() { return *_item; }
    const FileItem &item() const { return *_item; }
    Mode mode() const { return _mode; }

    // Status setters, called by the window. A success's message is its output (none for the
    // join's other rows); a failure's is what went wrong; a cancelled job's, how it stopped.
    // A compression's success gives its sizes, which the finished status then shows.
    void set_converting();
    void set_progress(int percent, const QString &remaining = {});
    void set_done(bool success, const QString &message = {}, const SizeChange &sizes = {});
    void set_cancelled(const QString &message = {});
    void set_unsupported();
    void reset_status();

    // Mode controls: set_mode rebuilds them unless the mode is the current one.
    void set_mode(Mode mode);
    void setup_mode_ui();

    void retranslate(Translator t);
    void set_position_lookup(PositionLookup lookup);

    // Whether the list's search hides the row. The list shows only the rows near its visible
    // part, so whether a row is hidden says nothing about the search.
    bool filtered_out() const { return _filtered_out; }
    void set_filtered_out(bool filtered_out) { _filtered_out = filtered_out; }

    // What the row shows about its job. Which job runs for the row is the runner's to know.
    const RowState &state() const { return _state; }
    QString last_output() const { return _state.last_output; }
    // The latest failure's message as its log shows it: the line that says why first.
    QString log_data() const;

    // What the row's delete button does: asks for its running job to be cancelled, else asks
    // to be removed.
    void on_rm_clicked();

    // The action button's state, as the list (Clear List, sort by status) and the runner see it.
    bool action_enabled() const;
    bool action_visible() const;
    QString action_text() const;
    // The compress slider's value; 80 when the row is not in compress mode.
    int quality() const;
    void set_quality(int quality);
    // The split lists' choices in lower case ("mp4"/"gif", "mp3"/"wav"); the first entries
    // when the row is not in split mode.
    QString split_video_format() const;
    QString split_audio_format() const;
    // The status text shown (empty when hidden) and whether the progress bar shows. A finished
    // compression shows what became of the size in place of "Done".
    QString status_text() const;
    // The status label's tooltip: the one line of a failure that says why, elided (the whole
    // message is in the log); for a finished compression, the size change; empty otherwise.
    QString status_tooltip() const;
    bool progress_visible() const;
    int progress_value() const;
    // The controls Tab visits in the row, in its order; none while the row is not built.
    QList<QWidget *> tab_controls() const;

    // The least width a row of a video file needs in the mode and language, idle or running:
    // its name gives way, its controls do not. Measured on a row made for the purpose.
    static int narrowest(Mode mode, const Translator &t, const RowServices &services);

signals:
    void remove_requested(velmora::FileRow *row);
    // The delete button while a job runs: the row already shows Cancelled, the job's result
    // still comes.
    void cancel_requested(velmora::FileRow *row);
    void convert_requested(velmora::FileRow *row);
    // The join mode's up (-1) and down (+1) buttons.
    void move_requested(velmora::FileRow *row, int direction);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Widgets;

    // Makes assistive technology read a row's description (its status text) from the row when
    // it asks. Every row calls it; only the first call installs.
    static void _install_accessible_factory();

    void _ensure_widgets();
    void _build_widgets();
    // The accessible names (and tooltips) of the fixed controls, in the current language.
    void _name_controls();
    // Left to right: thumbnail, the mode's controls, options, action, up, down, open, remove.
    void _order_focus();
    // The row's controls that take the focus, in Tab order.
    QList<QWidget *> _focus_chain() const;
    // Sizes the action button to the mode's action text in the current language.
    void _fit_action_button();
    // In split mode, a file split cannot take shows the join's refusal, without an action.
    void _mark_if_not_splittable();
    // After every change of _state or _look: the widgets follow, when there are any and the
    // list shows the row; a hidden row renders when it is shown again.
    void _update();
    // Brings the widgets in line with _state and _look; only what differs is set.
    void _render();
    // Whether the list keeps the row hidden (far from the view, or searched out). A row on its
    // own, a window of its own, is never hidden in a list.
    bool _hidden_in_list() const { return isHidden() && !isWindow(); }
    // Tells assistive technology that the status text of a shown row changed; the text itself
    // is read when asked (see rowview.cpp), so rows nobody can see send nothing.
    void _announce_status();
    void _request_thumbnail();
    void _move_up();
    void _move_down();
    void _open_options();
    void _open_output_folder();
    void _show_log();
    void _show_interactive_preview();
    void _fade_in();
    void _finish_fade_in();
    QString _mode_text() const;
    QString _text(const char *key) const;
    // The remove button cancels the job while one runs for the row; its name says which.
    const char *_remove_button_key() const;

    std::unique_ptr<FileItem> _item;
    const RowServices _services;
    Translator _t;
    Mode _mode;
    RowState _state;
    std::unique_ptr<RowDrag> _drag;
    PositionLookup _position_of;
    bool _preview_pending = false;
    bool _shown_once = false;
    bool _filtered_out = false;
    bool _stale = false;  // the widgets lag behind _state and _look while the row is hidden
    QString _announced_status;  // the status text assistive technology was last told of
    QPointer<QPropertyAnimation> _fade;
    // What the buttons and the status label show beyond the job's state, kept apart from the
    // widgets like the state: a row without widgets answers from it, widgets made later show it.
    struct Look
    {
        QString action_text;
        bool action_shown = true;
        bool options_enabled = true;  // an unsupported file's options stay off for good
        bool options_shown = true;
        bool move_shown = false;
        bool controls_disabled = false;  // until the mode controls are made anew
        // The status colour stays that of the last status that chose one: a run starting
        // after a success is drawn in the success's colour, of the theme of that moment.
        QString status_style;
        // "Converting..." keeps the language the job started in.
        QString running_text;
    };
    Look _look;
    std::optional<int> _quality;  // the compress slider's value while there is no slider
    std::unique_ptr<Widgets> _w;
};

}  // namespace velmora
