#include "rows/filerow.h"

#include "engine/av/failurecause.h"
#include "engine/jobs/jobplan.h"
#include "engine/jobs/mediakinds.h"
#include "engine/jobs/sizechange.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "fluent/theme.h"
#include "fluent/transparenttoolbutton.h"
#include "platform/filemanager.h"
#include "rows/optionsdialog.h"
#include "rows/previewmaker.h"
#include "rows/previewpopup.h"
#include "rows/revealtarget.h"
#include "rows/rowdrag.h"
#include "rows/rowmodecontrols.h"
#include "rows/rowview.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QToolTip>

#include <utility>

namespace velmora {

namespace {

constexpr int ENLARGED_RENDER_SIDE = 800;
// In device-independent pixels, as every size of the row: Qt scales them for the screen.
constexpr int ROW_HEIGHT = 85;
// A failure's tooltip is elided to this many device-independent pixels: about a line of a dialog.
constexpr int TOOLTIP_WIDTH = 480;

const QString STATUS_STYLE = QStringLiteral("color: rgba(128,128,128,0.7);");
const QString CANCELLED_STYLE = QStringLiteral("color:#f39c12;");
const QString UNSUPPORTED_STYLE = QStringLiteral("color:#e74c3c;");

QString finished_style(const QString &color)
{
    return QStringLiteral("color: %1; font-weight: bold;").arg(color);
}

}  // namespace

FileRow::FileRow(std::unique_ptr<FileItem> item, const RowServices &services, Translator t, Mode mode, QWidget *parent,
                 Build build)
    : QWidget(parent)
    , _item(std::move(item))
    , _services(services)
    , _t(std::move(t))
    , _mode(mode)
    , _drag(std::make_unique<RowDrag>())
{
    _install_accessible_factory();
    setFixedHeight(ROW_HEIGHT);
    setAccessibleName(QFileInfo(_item->path).fileName());
    _look.action_text = _text("convert");
    setup_mode_ui();
    if (build == Build::Now) {
        _ensure_widgets();
    }
}

void FileRow::setVisible(bool visible)
{
    // Every widget is polished soon after it is made, shown or not, and a row's two dozen
    // cost far more than placing it: they are made when the row is first shown.
    if (visible) {
        _ensure_widgets();
        if (_stale) {
            _render();
        }
        // Shown anew, the row is read afresh by assistive technology: nothing to announce.
        _announced_status = status_text();
    }
    QWidget::setVisible(visible);
}

void FileRow::_ensure_widgets()
{
    if (_w) {
        return;
    }
    _w = std::make_unique<Widgets>();
    _build_widgets();
    // The look already holds the mode's buttons: only the mode's controls are missing.
    if (_item && !_item->path.isEmpty()) {
        _w->mode_container->rebuild(_mode, *_item, _t);
    }
    _order_focus();
    if (_quality) {
        _w->mode_container->set_quality(*_quality);
        _quality.reset();
    }
    _render();
    _announced_status = status_text();
}

FileRow::~FileRow()
{
    // The mode controls write into the item: they go before it does.
    if (_w) {
        delete _w->mode_container;
    }
}

const char *FileRow::_remove_button_key() const
{
    return _state.cancellable() ? "cancel" : "remove_file";
}

QString FileRow::_text(const char *key) const
{
    return _t(QLatin1String(key), {});
}

QString FileRow::_mode_text() const
{
    switch (_mode) {
    case Mode::Compress:
        return _text("compress");
    case Mode::Split:
        return _text("split");
    case Mode::Convert:
    case Mode::Join:
        break;
    }
    return _text("convert");
}

void FileRow::_update()
{
    if (_w == nullptr) {
        return;
    }
    if (_hidden_in_list()) {
        _stale = true;
        return;
    }
    _render();
    _announce_status();
}

// --- Status setters ---------------------------------------------------------------------

void FileRow::set_converting()
{
    // A row still fading in when its job starts shows its status at once: every frame of the
    // fade renders the row off screen again, on the processors its conversion needs, and a
    // batch started right after an addition would fade dozens of rows while it converts.
    _finish_fade_in();
    _state.start();
    _look.action_text = QStringLiteral("...");
    _look.running_text = _text("converting");
    if (_look.status_style.isEmpty()) {
        _look.status_style = STATUS_STYLE;
    }
    _update();
}

void FileRow::set_progress(int percent, const QString &remaining)
{
    _state.report(percent, remaining);
    _update();
}

void FileRow::set_done(bool success, const QString &message, const SizeChange &sizes)
{
    _look.action_text = _mode_text();
    const bool dark = fluent::isDarkTheme();
    if (success) {
        _state.succeed(message, sizes);
        _look.status_style = finished_style(dark ? QStringLiteral("#60b060") : QStringLiteral("#28a745"));
    } else {
        _state.fail(message);
        _look.status_style = finished_style(dark ? QStringLiteral("#f06060") : QStringLiteral("#dc3545"));
    }
    _update();
}

void FileRow::set_cancelled(const QString &message)
{
    _look.action_text = _mode_text();
    _state.end_cancelled(message);
    // Neither a success's nor a failure's colour: the user asked for it.
    _look.status_style = finished_style(fluent::isDarkTheme() ? QStringLiteral("#a0a0a0") : QStringLiteral("#6c757d"));
    _update();
}

void FileRow::set_unsupported()
{
    _look.controls_disabled = true;
    _look.options_enabled = false;
    _state.mark_unsupported();
    _look.status_style = UNSUPPORTED_STYLE;
    _update();
}

void FileRow::reset_status()
{
    if (_state.job_pending()) {
        return;
    }
    _state.reset();
    _look.action_text = _mode_text();
    _mark_if_not_splittable();
    _update();
}

void FileRow::_mark_if_not_splittable()
{
    if (_mode != Mode::Split || !_item || _item->path.isEmpty() || splits_file(_item->path) || _state.job_pending()) {
        return;
    }
    // As a join refuses such a file, with its words: the message is the failure's log, and
    // the row stays out of every run while the mode lasts. Its action goes, as in join mode,
    // so Clear List takes it like any row that is not running.
    _state.fail(not_a_video_text());
    _state.mark_unsupported();
    _look.action_shown = false;
    _look.controls_disabled = true;
    _look.status_style = UNSUPPORTED_STYLE;
}

// --- Mode controls and language -----------------------------------------------------------

void FileRow::set_mode(Mode mode)
{
    if (mode == _mode) {
        return;
    }
    _mode = mode;
    setup_mode_ui();
}

void FileRow::setup_mode_ui()
{
    if (!_item || _item->path.isEmpty()) {
        return;
    }
    const ModeButtons buttons = buttons_for_mode(_mode);
    if (!buttons.action_key.isEmpty()) {
        _look.action_text = _t(buttons.action_key, {});
    }
    _look.action_shown = buttons.action;
    _look.options_shown = buttons.options;
    _look.move_shown = buttons.move;
    // The mode's controls are made anew, enabled, and the slider starts at its default.
    _look.controls_disabled = false;
    _quality.reset();
    if (_mode == Mode::Convert && !_w) {
        // The item holds a target its list offers, as the list would make it.
        keep_offered_target(*_item);
    }
    _mark_if_not_splittable();
    if (_w) {
        _w->mode_container->rebuild(_mode, *_item, _t);
        _order_focus();
    }
    _update();
}

void FileRow::retranslate(Translator t)
{
    _t = std::move(t);
    // Hidden in join mode; the catalogue has no such key, so this shows the key itself.
    _look.action_text = _mode == Mode::Join ? _text("join") : _mode_text();
    if (_w) {
        _name_controls();
    }
    setup_mode_ui();
    _update();  // a row without a path has no mode controls to make, but its texts change
}

void FileRow::set_position_lookup(PositionLookup lookup)
{
    _position_of = std::move(lookup);
}

// --- What the window reads -------------------------------------------------------------

bool FileRow::action_enabled() const
{
    return _state.action_enabled();
}

bool FileRow::action_visible() const
{
    return _look.action_shown;
}

QString FileRow::action_text() const
{
    return _look.action_text;
}

int FileRow::quality() const
{
    if (_w) {
        return _w->mode_container->quality();
    }
    return _mode == Mode::Compress ? _quality.value_or(RowModeControls::DEFAULT_QUALITY)
                                   : RowModeControls::DEFAULT_QUALITY;
}

void FileRow::set_quality(int quality)
{
    if (_w) {
        _w->mode_container->set_quality(quality);
    } else if (_mode == Mode::Compress) {
        _quality = quality;
    }
}

QString FileRow::split_video_format() const
{
    return _w ? _w->mode_container->split_video_format()
              : QString::fromLatin1(RowModeControls::DEFAULT_SPLIT_VIDEO_FORMAT);
}

QString FileRow::split_audio_format() const
{
    return _w ? _w->mode_container->split_audio_format()
              : QString::fromLatin1(RowModeControls::DEFAULT_SPLIT_AUDIO_FORMAT);
}

QString FileRow::status_text() const
{
    if (!_state.status_shown()) {
        return {};
    }
    // A finished row's text is written anew in each language; a running one keeps its own.
    if (_state.status == RowStatus::Running) {
        return _look.running_text;
    }
    if (_state.status == RowStatus::Done && _state.sizes.measured()) {
        const SizeChange &sizes = _state.sizes;
        return sizes.kept_original ? _text("already_compact") : size_change_text(sizes.before_bytes, sizes.after_bytes);
    }
    return _t(status_key(_state.status), {});
}

QString FileRow::log_data() const
{
    return failure_log(_state.log);
}

QString FileRow::status_tooltip() const
{
    if (_state.status == RowStatus::Done && _state.sizes.measured()) {
        return size_change_text(_state.sizes.before_bytes, _state.sizes.after_bytes);
    }
    if (!_state.failure_shown) {
        return {};
    }
    return QFontMetrics(QToolTip::font()).elidedText(failure_cause(_state.log), Qt::ElideMiddle, TOOLTIP_WIDTH);
}

bool FileRow::progress_visible() const
{
    return _state.progress_shown();
}

int FileRow::progress_value() const
{
    return _state.progress;
}

// --- Buttons -------------------------------------------------------------------------------

void FileRow::on_rm_clicked()
{
    if (!_state.cancel()) {
        emit remove_requested(this);
        return;
    }
    // A running job is cancelled first; the row stays until the user asks again. The job's
    // result still arrives and settles the row: Cancelled, or Done or Failed if it ended anyway.
    _look.action_text = _mode_text();
    _look.status_style = CANCELLED_STYLE;
    emit cancel_requested(this);
    _update();
}

void FileRow::_move_up()
{
    emit move_requested(this, -1);
}

void FileRow::_move_down()
{
    emit move_requested(this, +1);
}

void FileRow::_open_options()
{
    // open(), not exec(): window-modal without a nested event loop. The dialog is the row's
    // child, so it never outlives the item it edits.
    auto *dialog = new OptionsDialog(*_item, _t, _services.probes, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A preset's target: the target list shows it.
    connect(dialog, &OptionsDialog::target_changed, this, &FileRow::setup_mode_ui);
    dialog->open();
}

void FileRow::_open_output_folder()
{
    const QString target = reveal_target(_state.last_output);
    if (target.isEmpty()) {
        return;
    }
    reveal_in_file_manager(_services.file_manager, target, this, [this](const QString &folder) {
        // Kept until closed: the user may need the time to note where the files are.
        fluent::InfoBar::warning(
            _text("open_folder_failed"),
            _t(QStringLiteral("files_are_in"), {{QStringLiteral("path"), QDir::toNativeSeparators(folder)}}), window(),
            -1);
    });
}

void FileRow::_show_log()
{
    if (_state.log.isEmpty()) {
        return;
    }
    // open(), not exec(): the window keeps running while the log is read.
    auto *box = new fluent::MessageBox(QStringLiteral("Error Log"), log_data(), window());
    box->setCancelButtonHidden(true);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void FileRow::_show_interactive_preview()
{
    if (_preview_pending) {
        return;
    }
    _preview_pending = true;
    QPointer<FileRow> self(this);
    const auto show = [self](const QImage &picture) {
        if (!self) {
            return;
        }
        self->_preview_pending = false;
        if (picture.isNull()) {
            return;
        }
        auto *view = new PreviewPopup(picture, self->accessibleName(), self->window());
        view->open();
    };
    _services.previews.request(_item->path, QSize(ENLARGED_RENDER_SIDE, ENLARGED_RENDER_SIDE), this, show,
                               PreviewMaker::Urgency::Now);
}
// --- Drag to reorder ------------------------------------------------------------------------

void FileRow::mousePressEvent(QMouseEvent *event)
{
    const bool on_handle = _w && _w->drag_handle->geometry().contains(event->pos());
    _drag->press(event->pos(), on_handle);
    if (!on_handle) {
        QWidget::mousePressEvent(event);
    }
}

void FileRow::mouseMoveEvent(QMouseEvent *event)
{
    if (_drag->starts_drag(event->pos(), event->buttons())) {
        _drag->run(this, [this]() { return _position_of ? _position_of(this) : -1; });
        return;
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace velmora
