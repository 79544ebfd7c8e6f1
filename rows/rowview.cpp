// A FileRow's widgets: how they are laid out, how they render the row's state and look, the
// thumbnail and the fade-in.
#include "rows/rowview.h"

#include "engine/jobs/mediakinds.h"
#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/icons.h"
#include "fluent/progressbar.h"
#include "fluent/pushbutton.h"
#include "fluent/transparenttoolbutton.h"
#include "rows/elidedtext.h"
#include "rows/pressfilter.h"
#include "rows/previewmaker.h"
#include "rows/rowdrag.h"
#include "rows/rowmodecontrols.h"
#include "rows/thumbnaillabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPropertyAnimation>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

constexpr int FADE_IN_MS = 400;
// Sizes in device-independent pixels: Qt scales them for the screen.
constexpr int THUMBNAIL_SIDE = 60;
constexpr int TOOL_BUTTON_SIDE = 38;
constexpr int SOURCE_TYPE_WIDTH = 36;
// What a long file name keeps when the row is at its narrowest.
constexpr int MIN_NAME_WIDTH = 60;
// The action button: at least this wide, else its text with this much room around it.
constexpr int ACTION_MIN_WIDTH = 115;
constexpr int ACTION_TEXT_MARGINS = 32;

const QString REMAINING_STYLE = QStringLiteral("color: rgba(128,128,128,0.5);");

QString file_name_of(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Shows a label's tooltip in the look of every other tooltip of the window. Qt draws a
// widget's tooltip with that widget's own style sheet, which for the status label is the
// finished status's coloured bold text; the row's style is the window's.
class PlainToolTip final : public QObject
{
public:
    PlainToolTip(QWidget *label, QWidget *style_source)
        : QObject(label)
        , _style_source(style_source)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto *label = static_cast<QWidget *>(watched);
        const QRect area(label->mapTo(_style_source, QPoint(0, 0)), label->size());
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), label->toolTip(), _style_source, area);
        return true;
    }

private:
    QWidget *_style_source;  // an ancestor of the label, so it outlives this filter
};

// A row as assistive technology sees it: its description is the status text, read when asked,
// so that a row's status is not pushed to the bridge at every change of every row, shown or not.
class RowAccessible final : public QAccessibleWidget
{
public:
    explicit RowAccessible(FileRow *row)
        : QAccessibleWidget(row)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description) {
            return static_cast<const FileRow *>(widget())->status_text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *row_accessible(const QString &class_name, QObject *object)
{
    if (class_name == QLatin1String("velmora::FileRow") && object != nullptr && object->isWidgetType()) {
        return new RowAccessible(static_cast<FileRow *>(object));
    }
    return nullptr;
}

}  // namespace

void FileRow::_install_accessible_factory()
{
    static const bool installed = [] {
        QAccessible::installFactory(row_accessible);
        return true;
    }();
    Q_UNUSED(installed)
}

int FileRow::narrowest(Mode mode, const Translator &t, const RowServices &services)
{
    // A video row has every control a mode shows (two lists in split mode, the thumbnail's
    // focus); its name is long enough to be cut.
    auto item = std::make_unique<FileItem>();
    item->path = QStringLiteral("/a/a video file with a name longer than any row has room for.mp4");
    item->fmt.set(targets_for(extension_of(item->path)).constFirst());
    FileRow row(std::move(item), services, t, mode);
    row.ensurePolished();
    row.layout()->activate();
    int widest = row.minimumSizeHint().width();
    row.set_converting();
    row.set_progress(40, QStringLiteral("00:01:23"));
    row.layout()->activate();
    return std::max(widest, row.minimumSizeHint().width());
}

void FileRow::_announce_status()
{
    const QString text = status_text();
    if (text == _announced_status) {
        return;
    }
    _announced_status = text;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QList<QWidget *> FileRow::tab_controls() const
{
    if (!_w) {
        return {};
    }
    QList<QWidget *> controls;
    for (QWidget *control : _focus_chain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible()) {
            controls << control;
        }
    }
    return controls;
}

QList<QWidget *> FileRow::_focus_chain() const
{
    QList<QWidget *> chain {_w->preview_lbl};
    chain.append(_w->mode_container->focus_controls());
    chain.append({_w->opts_btn, _w->conv_btn, _w->up_btn, _w->down_btn, _w->open_btn, _w->rm_btn});
    // Qt leaves a widget that takes no focus out of the order (an audio file's thumbnail).
    chain.erase(std::remove_if(chain.begin(), chain.end(),
                               [](const QWidget *widget) { return widget->focusPolicy() == Qt::NoFocus; }),
                chain.end());
    return chain;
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

void FileRow::_build_widgets()
{
    const QString ext = extension_of(_item->path);
    const QString ext_text = ext.mid(1).toUpper();

    auto *row_lay = new QHBoxLayout(this);
    row_lay->setContentsMargins(12, 8, 12, 8);
    row_lay->setSpacing(8);

    // From left to right, which is also the order of the keyboard focus: the handle to
    // reorder the row, the thumbnail, name and type, the job's status, the source type and the
    // mode's controls, then the buttons: options, the action, up and down, open, remove.
    _w->drag_handle = RowDrag::make_handle(this);
    row_lay->addWidget(_w->drag_handle);

    // The thumbnail shows the extension until a picture arrives. Files that can have a
    // picture take the focus, and Space or Enter opens the enlarged view as a press does.
    auto *thumbnail = new ThumbnailLabel(ext_text, this);
    _w->preview_lbl = thumbnail;
    _w->preview_lbl->setFixedSize(THUMBNAIL_SIDE, THUMBNAIL_SIDE);
    _w->preview_lbl->setAlignment(Qt::AlignCenter);
    _w->preview_lbl->setCursor(Qt::PointingHandCursor);
    if (IMAGE_EXTS.contains(ext) || VIDEO_EXTS.contains(ext)) {
        _w->preview_lbl->setFocusPolicy(Qt::StrongFocus);
    }
    new PressFilter(_w->preview_lbl, [this]() { _show_interactive_preview(); });
    connect(thumbnail, &ThumbnailLabel::activated, this, [this]() { _show_interactive_preview(); });
    row_lay->addWidget(_w->preview_lbl);

    auto *info_lay = new QVBoxLayout();
    info_lay->setSpacing(1);
    info_lay->setContentsMargins(0, 0, 0, 0);
    // A long name is cut to the room the row leaves it, never the buttons.
    auto *name_lbl = new fluent::BodyLabel(this);
    name_lbl->setObjectName(QStringLiteral("fileRowName"));
    new ElidedText(name_lbl, file_name_of(_item->path), MIN_NAME_WIDTH);
    info_lay->addWidget(name_lbl);
    // QFileInfo gives 0 for a file that is gone or cannot be read.
    const QString type_text = ext_text + QStringLiteral(" · ") + fmt_size(QFileInfo(_item->path).size());
    info_lay->addWidget(new fluent::CaptionLabel(type_text, this));
    row_lay->addLayout(info_lay, 1);

    auto *status_box = new QVBoxLayout();
    status_box->setSpacing(2);
    status_box->setAlignment(Qt::AlignVCenter);
    // The status and remaining-time labels get their colours when first used: a style sheet
    // of its own gives a label its own style object, and most rows of a long list never run.
    _w->status_lbl = new fluent::BodyLabel(this);
    _w->status_lbl->hide();
    _w->status_press = new PressFilter(_w->status_lbl);
    new PlainToolTip(_w->status_lbl, this);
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
    row_lay->addLayout(status_box);

    auto *source_lbl = new fluent::CaptionLabel(ext_text, this);
    source_lbl->setAlignment(Qt::AlignCenter);
    source_lbl->setFixedWidth(SOURCE_TYPE_WIDTH);
    row_lay->addWidget(source_lbl);

    _w->mode_container = new RowModeControls(this);
    row_lay->addWidget(_w->mode_container);

    _w->opts_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Settings, this);
    row_lay->addWidget(_w->opts_btn);
    connect(_w->opts_btn, &QAbstractButton::clicked, this, [this]() { _open_options(); });

    // As wide as the mode's action in the current language; see _render.
    _w->conv_btn = new fluent::PushButton(_text("convert"), this);
    connect(_w->conv_btn, &QAbstractButton::clicked, this, [this]() { emit convert_requested(this); });
    row_lay->addWidget(_w->conv_btn);

    _w->up_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Up, this);
    _w->down_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Down, this);
    for (auto *button : {_w->up_btn, _w->down_btn}) {
        button->hide();
        row_lay->addWidget(button);
    }
    connect(_w->up_btn, &QAbstractButton::clicked, this, [this]() { _move_up(); });
    connect(_w->down_btn, &QAbstractButton::clicked, this, [this]() { _move_down(); });

    _w->open_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Folder, this);
    _w->open_btn->hide();
    connect(_w->open_btn, &QAbstractButton::clicked, this, [this]() { _open_output_folder(); });
    row_lay->addWidget(_w->open_btn);

    _w->rm_btn = new fluent::TransparentToolButton(fluent::FluentIcon::Delete, this);
    connect(_w->rm_btn, &QAbstractButton::clicked, this, [this]() { on_rm_clicked(); });
    row_lay->addWidget(_w->rm_btn);

    for (auto *button : {_w->opts_btn, _w->up_btn, _w->down_btn, _w->open_btn, _w->rm_btn}) {
        button->setFixedSize(TOOL_BUTTON_SIDE, TOOL_BUTTON_SIDE);
    }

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

    _name_controls();
}

void FileRow::_name_controls()
{
    // Set outright rather than left to the kit's names from what a control shows: those follow
    // only when the control is painted, and the rows off screen are not.
    _w->drag_handle->setAccessibleName(_text("drag_to_reorder"));
    _w->preview_lbl->setAccessibleName(_text("show_preview"));
    for (const auto &[button, key] : {std::pair {_w->open_btn, "open_folder"}, std::pair {_w->opts_btn, "options"},
                                      std::pair {_w->up_btn, "move_up"}, std::pair {_w->down_btn, "move_down"},
                                      std::pair {_w->rm_btn, _remove_button_key()}}) {
        button->setToolTip(_text(key));
        button->setAccessibleName(_text(key));
    }
}

void FileRow::_order_focus()
{
    const QList<QWidget *> chain = _focus_chain();
    for (int i = 1; i < chain.size(); ++i) {
        setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

void FileRow::_fit_action_button()
{
    // The mode's action text is the widest the button shows ("..." while a job runs), so the
    // button keeps its width through a run and the row does not shift.
    const QString widest = _look.action_shown ? _mode_text() : QString();
    if (widest == _w->fitted_action_text) {
        return;
    }
    _w->fitted_action_text = widest;
    const int text_width = _w->conv_btn->fontMetrics().horizontalAdvance(widest);
    _w->conv_btn->setFixedWidth(std::max(ACTION_MIN_WIDTH, text_width + ACTION_TEXT_MARGINS));
}

void FileRow::_request_thumbnail()
{
    // Sized in device pixels, so the picture stays sharp on a scaled screen.
    const qreal ratio = devicePixelRatioF();
    const int side = qRound(THUMBNAIL_SIDE * ratio);
    // The maker delivers only while the row exists; the label is checked as well because the
    // delivery is queued and the row may be rebuilt around it.
    QPointer<QLabel> label = _w->preview_lbl;
    _services.previews.request(_item->path, QSize(side, side), this, [label, side, ratio](const QImage &picture) {
        if (!label || picture.isNull()) {
            return;
        }
        QPixmap pixmap = QPixmap::fromImage(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        label->setPixmap(pixmap);
    });
}

void FileRow::_render()
{
    _stale = false;
    const Look &look = _look;
    const auto show = [](QWidget *widget, bool shown) {
        if (widget->isHidden() == shown) {
            widget->setVisible(shown);
        }
    };

    QLabel *status = _w->status_lbl;
    const QString text = status_text();
    if (status->text() != text) {
        status->setText(text);
    }
    // A style sheet of its own costs a label its own style object: set only when used.
    if (!look.status_style.isEmpty() && status->styleSheet() != look.status_style) {
        status->setStyleSheet(look.status_style);
    }
    const QString tooltip = status_tooltip();
    if (status->toolTip() != tooltip) {
        status->setToolTip(tooltip);
    }
    if (_w->status_press->has_action() != _state.failure_shown) {
        status->setCursor(_state.failure_shown ? Qt::PointingHandCursor : Qt::ArrowCursor);
        _w->status_press->set_action(_state.failure_shown ? PressFilter::Action([this]() { _show_log(); })
                                                          : PressFilter::Action());
    }
    show(status, _state.status_shown());

    if (_w->progress->value() != _state.progress) {
        _w->progress->setValue(_state.progress);
    }
    show(_w->progress, _state.progress_shown());
    if (!_state.remaining.isEmpty()) {
        if (_w->etr_lbl->styleSheet().isEmpty()) {
            _w->etr_lbl->setStyleSheet(REMAINING_STYLE);
        }
        const QString remaining = _text("etr") + QLatin1Char(' ') + _state.remaining;
        if (_w->etr_lbl->text() != remaining) {
            _w->etr_lbl->setText(remaining);
        }
    }
    show(_w->etr_lbl, !_state.remaining.isEmpty());
    show(_w->open_btn, _state.open_shown());

    _w->conv_btn->setEnabled(_state.action_enabled());
    if (_w->conv_btn->text() != look.action_text) {
        _w->conv_btn->setText(look.action_text);
    }
    // Named for what a press does, also while it shows "...".
    if (look.action_shown && _w->conv_btn->accessibleName() != _mode_text()) {
        _w->conv_btn->setAccessibleName(_mode_text());
    }
    _fit_action_button();
    show(_w->conv_btn, look.action_shown);
    if (_w->cancel_icon != _state.cancellable()) {
        _w->cancel_icon = _state.cancellable();
        _w->rm_btn->setIcon(fluent::icon(_w->cancel_icon ? fluent::FluentIcon::Cancel : fluent::FluentIcon::Delete));
        _w->rm_btn->setToolTip(_text(_remove_button_key()));
        _w->rm_btn->setAccessibleName(_w->rm_btn->toolTip());
    }
    _w->opts_btn->setEnabled(look.options_enabled);
    show(_w->opts_btn, look.options_shown);
    show(_w->up_btn, look.move_shown);
    show(_w->down_btn, look.move_shown);
    if (look.controls_disabled) {
        _w->mode_container->disable_controls();
    }
}

}  // namespace velmora
