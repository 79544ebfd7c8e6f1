#include "rows/filerow.h"

#include "engine/jobs/mediakinds.h"
#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/icons.h"
#include "fluent/messagebox.h"
#include "fluent/progressbar.h"
#include "fluent/pushbutton.h"
#include "fluent/theme.h"
#include "fluent/transparenttoolbutton.h"
#include "platform/filemanager.h"
#include "rows/optionsdialog.h"
#include "rows/pressfilter.h"
#include "rows/previewmaker.h"
#include "rows/previewpopup.h"
#include "rows/revealtarget.h"
#include "rows/rowmodecontrols.h"
#include "rows/thumbnaillabel.h"

#include <QDrag>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <utility>

namespace velmora {

namespace {

constexpr int FADE_IN_MS = 400;
// A press on the handle becomes a drag once the pointer has moved further than this.
constexpr int DRAG_DISTANCE = 10;
constexpr int THUMBNAIL_SIDE = 60;
constexpr int ENLARGED_RENDER_SIDE = 800;

const QString STATUS_STYLE = QStringLiteral("color: rgba(128,128,128,0.7);");
const QString REMAINING_STYLE = QStringLiteral("color: rgba(128,128,128,0.5);");
const QString CANCELLED_STYLE = QStringLiteral("color:#f39c12;");
const QString UNSUPPORTED_STYLE = QStringLiteral("color:#e74c3c;");

QString file_name_of(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The catalogue key of a finished row's status text in any of the six languages, so a
// language change can translate it; empty for every other text.
QString finished_status_key(const QString &text)
{
    if (text.isEmpty()) {
        return {};
    }
    for (const char *key : {"done", "failed", "cancelled"}) {
        for (const Language &language : LANGUAGES()) {
            if (translate(QLatin1String(language.code), QLatin1String(key)) == text) {
                return QLatin1String(key);
            }
        }
    }
    return {};
}

QString finished_style(const QString &color)
{
    return QStringLiteral("color: %1; font-weight: bold;").arg(color);
}

}  // namespace

struct FileRow::Widgets
{
    QLabel *drag_handle = nullptr;
    QLabel *preview_lbl = nullptr;
    fluent::BodyLabel *status_lbl = nullptr;
    PressFilter *status_press = nullptr;
    fluent::ProgressBar *progress = nullptr;
    fluent::CaptionLabel *etr_lbl = nullptr;
    fluent::TransparentToolButton *open_btn = nullptr;
    RowModeControls *mode_container = nullptr;
    fluent::PushButton *conv_btn = nullptr;
    fluent::TransparentToolButton *up_btn = nullptr;
    fluent::TransparentToolButton *down_btn = nullptr;
    fluent::TransparentToolButton *opts_btn = nullptr;
    fluent::TransparentToolButton *rm_btn = nullptr;
    bool cancel_icon = false;  // which icon rm_btn shows
};

FileRow::FileRow(std::unique_ptr<FileItem> item, Translator t, const QString &mode, QWidget *parent, Build build)
    : QWidget(parent)
    , _item(std::move(item))
    , _t(std::move(t))
    , _mode(mode.isEmpty() ? QStringLiteral("convert") : mode)
{
    _sf = devicePixelRatioF();
    setFixedHeight(static_cast<int>(85 * _sf));
    setAccessibleName(file_name_of(_item->path));
    _log_data.clear();
    _look.action_text = _text("convert");
    _setup_mode_ui();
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
    if (_quality) {
        _w->mode_container->set_quality(*_quality);
        _quality.reset();
    }
    _render();
}

void FileRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_shown_once) {
        _shown_once = true;
        // A long list shows only the rows near its visible part: a thumbnail is made when its
        // row first comes into view, not for every file as it is added.
        _request_thumbnail();
        // Only a row that appears on screen fades in: for the thousands of rows a large
        // addition places below the viewport, the effect would render each one off screen
        // on every frame of the fade and nobody would see it.
        if (!visibleRegion().isEmpty()) {
            _fade_in();
        }
    }
}

void FileRow::_fade_in()
{
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(FADE_IN_MS);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // The effect renders the whole row off screen on every paint; it is only needed to fade in.
    connect(fade, &QAbstractAnimation::finished, this, [this]() { setGraphicsEffect(nullptr); });
    _fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void FileRow::_finish_fade_in()
{
    if (_fade) {
        _fade->stop();  // deletes it
        setGraphicsEffect(nullptr);
    }
}

FileRow::~FileRow()
{
    // The mode controls write into the item: they go before it does.
    if (_w) {
        delete _w->mode_container;
    }
}

void FileRow::_build_widgets()
{
    const auto scaled = [this](int n) { return static_cast<int>(n * _sf); };
    const QString ext = extension_of(_item->path);
    const QString ext_text = ext.mid(1).toUpper();

    auto *row_lay = new QHBoxLayout(this);
    row_lay->setContentsMargins(12, 8, 12, 8);
    row_lay->setSpacing(10);

    // 1. Drag handle; its icon is drawn in the theme's text colour.
    _w->drag_handle = new QLabel(this);
    _w->drag_handle->setFixedSize(24, 24);
    _w->drag_handle->setAlignment(Qt::AlignCenter);
    _w->drag_handle->setCursor(Qt::SizeAllCursor);
    const auto paint_handle = [this]() {
        _w->drag_handle->setPixmap(fluent::iconPixmap(fluent::FluentIcon::Menu, QSize(18, 18),
                                                      fluent::tokens().text, devicePixelRatioF()));
    };
    paint_handle();
    connect(&fluent::Theme::instance(), &fluent::Theme::changed, this, paint_handle);
    row_lay->addWidget(_w->drag_handle);

    // 2. Thumbnail: the extension until a picture arrives.
    _w->preview_lbl = new ThumbnailLabel(ext_text, this);
    _w->preview_lbl->setFixedSize(scaled(THUMBNAIL_SIDE), scaled(THUMBNAIL_SIDE));
    _w->preview_lbl->setAlignment(Qt::AlignCenter);
    _w->preview_lbl->setCursor(Qt::PointingHandCursor);
    _w->preview_lbl->setAccessibleName(file_name_of(_item->path));
    new PressFilter(_w->preview_lbl, [this]() { _show_interactive_preview(); });
    row_lay->addWidget(_w->preview_lbl);

    // 3. Name and type line.
    auto *info_lay = new QVBoxLayout();
    info_lay->setSpacing(1);
    info_lay->setContentsMargins(0, 0, 0, 0);
    auto *name_lbl = new fluent::BodyLabel(file_name_of(_item->path), this);
    name_lbl->setObjectName(QStringLiteral("fileRowName"));
    info_lay->addWidget(name_lbl);
    // QFileInfo gives 0 for a file that is gone or cannot be read.
    const QString type_text = ext_text + QStringLiteral(" · ") + _fmt_size(QFileInfo(_item->path).size());
    info_lay->addWidget(new fluent::CaptionLabel(type_text, this));
    row_lay->addLayout(info_lay, 1);

    // 4. Status block.
    auto *status_lay = new QHBoxLayout();
    status_lay->setContentsMargins(0, 0, 0, 0);
    auto *status_box = new QVBoxLayout();
    status_box->setSpacing(2);
    status_box->setAlignment(Qt::AlignVCenter);
    // The status and remaining-time labels get their colours when first used: a style sheet
    // of its own gives a label its own style object, and most rows of a long list never run.
    _w->status_lbl = new fluent::BodyLabel(this);
    _w->status_lbl->hide();
    _w->status_press = new PressFilter(_w->status_lbl);
    status_box->addWidget(_w->status_lbl);
    auto *progress_line = new QHBoxLayout();
    _w->progress = new fluent::ProgressBar(this);
    _w->progress->setRange(0, 100);
    _w->progress->setValue(0);
    _w->progress->setFixedHeight(4);
    _w->progress->setAccessibleName(file_name_of(_item->path));
    _w->progress->hide();
    progress_line->addWidget(_w->progress, 1);
    _w->etr_lbl = new fluent::CaptionLabel(this);
    progress_line->addWidget(_w->etr_lbl);
    status_box->addLayout(progress_line);
    status_lay->addLayout(status_box);
    _w->open_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Folder, this);
    _w->open_btn->setFixedSize(24, 24);
    _w->open_btn->hide();
    connect(_w->open_btn, &QAbstractButton::clicked, this, [this]() { _open_output_folder(); });
    status_lay->addWidget(_w->open_btn);
    row_lay->addLayout(status_lay);

    // 5. Mode controls.
    _w->mode_container = new RowModeControls(_sf, this);
    row_lay->addWidget(_w->mode_container);

    // 6.-8. Action, move up and down.
    _w->conv_btn = new fluent::PushButton(_text("convert"), this);
    _w->conv_btn->setFixedWidth(scaled(115));
    connect(_w->conv_btn, &QAbstractButton::clicked, this, [this]() { emit convert_requested(this); });
    row_lay->addWidget(_w->conv_btn);
    _w->up_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Up, this);
    _w->down_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Down, this);
    for (auto *button : {_w->up_btn, _w->down_btn}) {
        button->setFixedSize(scaled(38), scaled(38));
        button->hide();
        row_lay->addWidget(button);
    }
    connect(_w->up_btn, &QAbstractButton::clicked, this, [this]() { _move_up(); });
    connect(_w->down_btn, &QAbstractButton::clicked, this, [this]() { _move_down(); });

    // 9. Source format.
    auto *source_lbl = new fluent::CaptionLabel(ext_text, this);
    source_lbl->setAlignment(Qt::AlignCenter);
    source_lbl->setFixedWidth(36);
    row_lay->addWidget(source_lbl);

    // 10.-11. Options and remove.
    _w->opts_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Settings, this);
    _w->rm_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Delete, this);
    for (auto *button : {_w->opts_btn, _w->rm_btn}) {
        button->setFixedSize(scaled(38), scaled(38));
        row_lay->addWidget(button);
    }
    connect(_w->opts_btn, &QAbstractButton::clicked, this, [this]() { _open_options(); });
    connect(_w->rm_btn, &QAbstractButton::clicked, this, [this]() { _on_rm_clicked(); });

    // Object names as the other parts of the program know these widgets.
    _w->drag_handle->setObjectName(QStringLiteral("drag_handle"));
    _w->preview_lbl->setObjectName(QStringLiteral("preview_lbl"));
    _w->status_lbl->setObjectName(QStringLiteral("status_lbl"));
    _w->progress->setObjectName(QStringLiteral("progress"));
    _w->etr_lbl->setObjectName(QStringLiteral("etr_lbl"));
    _w->open_btn->setObjectName(QStringLiteral("open_btn"));
    _w->mode_container->setObjectName(QStringLiteral("mode_container"));
    _w->conv_btn->setObjectName(QStringLiteral("conv_btn"));
    _w->up_btn->setObjectName(QStringLiteral("up_btn"));
    _w->down_btn->setObjectName(QStringLiteral("down_btn"));
    _w->opts_btn->setObjectName(QStringLiteral("opts_btn"));
    _w->rm_btn->setObjectName(QStringLiteral("rm_btn"));

    const auto name_button = [](QAbstractButton *button, const QString &text) {
        button->setToolTip(text);
        button->setAccessibleName(text);
    };
    name_button(_w->open_btn, _text("open_folder"));
    name_button(_w->opts_btn, _text("options"));
    name_button(_w->rm_btn, _text("clear_list"));
}

void FileRow::_request_thumbnail()
{
    const int side = static_cast<int>(THUMBNAIL_SIDE * _sf);
    // The maker delivers only while the row exists; the label is checked as well because the
    // delivery is queued and the row may be rebuilt around it.
    QPointer<QLabel> label = _w->preview_lbl;
    PreviewMaker::shared().request(_item->path, QSize(side, side), this, [label, side](const QImage &picture) {
        if (!label || picture.isNull()) {
            return;
        }
        label->setPixmap(QPixmap::fromImage(
            picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
}

QString FileRow::_text(const char *key) const
{
    return _t(QLatin1String(key), {});
}

QString FileRow::_mode_text() const
{
    if (_mode == QLatin1String("compress")) {
        return _text("compress");
    }
    if (_mode == QLatin1String("split")) {
        return _text("split");
    }
    return _text("convert");
}

void FileRow::_set_status(const QString &text, const QString &style_sheet)
{
    _look.status_text = text;
    if (!style_sheet.isNull()) {
        _look.status_style = style_sheet;
    } else if (_look.status_style.isEmpty()) {
        _look.status_style = STATUS_STYLE;
    }
    _look.status_shown = true;
}

void FileRow::_render()
{
    if (!_w) {
        return;
    }
    const Look &look = _look;
    const auto show = [](QWidget *widget, bool shown) {
        if (widget->isHidden() == shown) {
            widget->setVisible(shown);
        }
    };

    QLabel *status = _w->status_lbl;
    if (status->text() != look.status_text) {
        status->setText(look.status_text);
    }
    // A style sheet of its own costs a label its own style object: set only when used.
    if (!look.status_style.isEmpty() && status->styleSheet() != look.status_style) {
        status->setStyleSheet(look.status_style);
    }
    if (status->toolTip() != look.status_tooltip) {
        status->setToolTip(look.status_tooltip);
    }
    if (_w->status_press->has_action() != look.log_on_press) {
        status->setCursor(look.log_on_press ? Qt::PointingHandCursor : Qt::ArrowCursor);
        _w->status_press->set_action(look.log_on_press ? PressFilter::Action([this]() { _show_log(); })
                                                       : PressFilter::Action());
    }
    show(status, look.status_shown);

    if (_w->progress->value() != look.progress) {
        _w->progress->setValue(look.progress);
    }
    show(_w->progress, look.progress_shown);
    if (!look.remaining.isEmpty()) {
        if (_w->etr_lbl->styleSheet().isEmpty()) {
            _w->etr_lbl->setStyleSheet(REMAINING_STYLE);
        }
        const QString remaining = _text("etr") + QLatin1Char(' ') + look.remaining;
        if (_w->etr_lbl->text() != remaining) {
            _w->etr_lbl->setText(remaining);
        }
    }
    show(_w->etr_lbl, !look.remaining.isEmpty());
    show(_w->open_btn, look.open_shown);

    _w->conv_btn->setEnabled(look.action_enabled);
    if (_w->conv_btn->text() != look.action_text) {
        _w->conv_btn->setText(look.action_text);
    }
    show(_w->conv_btn, look.action_shown);
    if (_w->cancel_icon != look.cancel_icon) {
        _w->cancel_icon = look.cancel_icon;
        _w->rm_btn->setIcon(fluent::icon(look.cancel_icon ? fluent::FluentIcon::Cancel : fluent::FluentIcon::Delete));
    }
    _w->opts_btn->setEnabled(look.options_enabled);
    show(_w->opts_btn, look.options_shown);
    show(_w->up_btn, look.move_shown);
    show(_w->down_btn, look.move_shown);
    if (look.controls_disabled) {
        _w->mode_container->disable_controls();
    }
}

// --- Status setters ---------------------------------------------------------------------

void FileRow::set_converting()
{
    // A row still fading in when its job starts shows its status at once: every frame of the
    // fade renders the row off screen again, on the processors its conversion needs, and a
    // batch started right after an addition would fade dozens of rows while it converts.
    _finish_fade_in();
    _is_converting = true;
    _look.action_enabled = false;
    _look.action_text = QStringLiteral("...");
    _set_status(_text("converting"), QString());
    _look.cancel_icon = true;
    _look.progress = 0;
    _look.progress_shown = true;
    _look.open_shown = false;
    _render();
    setAccessibleDescription(status_text());
}

void FileRow::set_progress(int percent, const QString &remaining)
{
    _look.progress = qBound(0, percent, 100);
    _look.remaining = remaining;
    _render();
}

void FileRow::set_done(bool success, const QString &message)
{
    _is_converting = false;
    _look.action_enabled = true;
    _look.action_text = _mode_text();
    _look.cancel_icon = false;
    _look.progress_shown = false;
    _look.remaining.clear();
    _tracker.reset();

    const bool dark = fluent::isDarkTheme();
    if (success) {
        _set_status(_text("done"), finished_style(dark ? QStringLiteral("#60b060") : QStringLiteral("#28a745")));
        _look.open_shown = true;
        _look.status_tooltip.clear();
        _look.log_on_press = false;
    } else {
        _set_status(_text("failed"), finished_style(dark ? QStringLiteral("#f06060") : QStringLiteral("#dc3545")));
        _look.open_shown = false;
        _last_output = message;
        _log_data = message;
        // An empty message clears the tooltip too: an earlier failure's text would be wrong here.
        _look.status_tooltip = message;
        _look.log_on_press = true;
    }
    _render();
    setAccessibleDescription(status_text());
}

void FileRow::set_unsupported()
{
    _look.controls_disabled = true;
    _look.options_enabled = false;
    _look.action_enabled = false;
    _set_status(_text("failed"), UNSUPPORTED_STYLE);
    _render();
    setAccessibleDescription(status_text());
}

void FileRow::reset_status()
{
    if (_is_converting) {
        return;
    }
    _look.status_shown = false;
    _look.status_text.clear();
    _look.progress_shown = false;
    _look.progress = 0;
    _look.open_shown = false;
    _look.action_enabled = true;
    _look.action_text = _mode_text();
    _render();
    setAccessibleDescription(status_text());
}

// --- Mode controls and language -----------------------------------------------------------

void FileRow::set_mode(const QString &mode)
{
    if (mode == _mode) {
        return;
    }
    _mode = mode;
    _setup_mode_ui();
}

void FileRow::_setup_mode_ui()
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
    if (_w) {
        _w->mode_container->rebuild(_mode, *_item, _t);
        _render();
    } else if (_mode == QLatin1String("convert")) {
        // The item holds a target its list offers, as the list would make it.
        keep_offered_target(*_item);
    }
}

void FileRow::retranslate(Translator t)
{
    _t = std::move(t);
    // Hidden in join mode; the catalogue has no such key, so this shows the key itself.
    _look.action_text = _mode == QLatin1String("join") ? _text("join") : _mode_text();
    if (_w) {
        for (const auto &[button, key] : {std::pair{_w->opts_btn, "options"}, std::pair{_w->open_btn, "open_folder"},
                                          std::pair{_w->rm_btn, "clear_list"}}) {
            button->setToolTip(_text(key));
            button->setAccessibleName(_text(key));
        }
    }
    const QString key = finished_status_key(_look.status_text);
    if (!key.isEmpty()) {
        _look.status_text = _t(key, {});
        setAccessibleDescription(status_text());
    }
    _setup_mode_ui();
    _render();  // a row without a path has no mode controls to make, but its texts change
}

void FileRow::set_position_lookup(PositionLookup lookup)
{
    _position_of = std::move(lookup);
}

// --- What the window reads -------------------------------------------------------------

bool FileRow::action_enabled() const
{
    return _look.action_enabled;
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
    return _mode == QLatin1String("compress") ? _quality.value_or(RowModeControls::DEFAULT_QUALITY)
                                              : RowModeControls::DEFAULT_QUALITY;
}

void FileRow::set_quality(int quality)
{
    if (_w) {
        _w->mode_container->set_quality(quality);
    } else if (_mode == QLatin1String("compress")) {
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
    return _look.status_shown ? _look.status_text : QString();
}

bool FileRow::progress_visible() const
{
    return _look.progress_shown;
}

int FileRow::progress_value() const
{
    return _look.progress;
}

// --- Buttons -------------------------------------------------------------------------------

void FileRow::_on_rm_clicked()
{
    if (!_tracker) {
        emit remove_requested(this);
        return;
    }
    // A running job is cancelled first; the row stays until the user asks again. The job's
    // result still arrives and turns the row Done or Failed.
    _tracker->cancel();
    _set_status(_text("cancelled"), CANCELLED_STYLE);
    _look.action_enabled = true;
    _look.action_text = _mode_text();
    _look.cancel_icon = false;
    _look.progress_shown = false;
    _tracker.reset();
    _render();
    setAccessibleDescription(status_text());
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
    auto *dialog = new OptionsDialog(*_item, _t, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void FileRow::_open_output_folder()
{
    const QString target = reveal_target(_last_output);
    if (target.isEmpty()) {
        return;
    }
    reveal_in_file_manager(target);
}

void FileRow::_show_log()
{
    if (_log_data.isEmpty()) {
        return;
    }
    // open(), not exec(): the window keeps running while the log is read.
    auto *box = new fluent::MessageBox(QStringLiteral("Error Log"), _log_data, window());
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
    PreviewMaker::shared().request(_item->path, QSize(ENLARGED_RENDER_SIDE, ENLARGED_RENDER_SIDE), this,
                                   [self](const QImage &picture) {
                                       if (!self) {
                                           return;
                                       }
                                       self->_preview_pending = false;
                                       if (picture.isNull()) {
                                           return;
                                       }
                                       auto *view = new PreviewPopup(picture, self->accessibleName(), self->window());
                                       view->open();
                                   },
                                   PreviewMaker::Urgency::Now);
}

// --- Drag to reorder ------------------------------------------------------------------------

void FileRow::mousePressEvent(QMouseEvent *event)
{
    if (_w && _w->drag_handle->geometry().contains(event->pos())) {
        _drag_start_pos = event->pos();
        return;
    }
    _drag_start_pos.reset();
    QWidget::mousePressEvent(event);
}

void FileRow::mouseMoveEvent(QMouseEvent *event)
{
    if (_drag_start_pos && (event->buttons() & Qt::LeftButton)
        && (event->pos() - *_drag_start_pos).manhattanLength() > DRAG_DISTANCE) {
        _start_drag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FileRow::_start_drag()
{
    const QPoint hot_spot = *_drag_start_pos;
    const int position = _position_of ? _position_of(this) : -1;
    if (position < 0) {
        _drag_start_pos.reset();
        return;
    }
    auto *mime = new QMimeData();
    mime->setText(QStringLiteral("reorder:") + QString::number(position));
    // Qt deletes the drag once it has ended.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->setHotSpot(hot_spot);
    QPointer<FileRow> self(this);
    drag->exec(Qt::MoveAction);
    if (self) {
        _drag_start_pos.reset();
    }
}

}  // namespace velmora
