/*
 * Builds the options dialog for one FileItem around a private draft copy of it: every control
 * starts from the draft, and OK alone copies the draft back to the item. The window stacks the
 * media information, the preset chooser, a replaceable body of fields chosen by OptionsFields for
 * the extension and target, and the two buttons. Choosing a preset writes the controls into the
 * draft, applies the preset, deletes the body and builds it again from the draft. The probe's
 * answer fills the media information and adds stream lists inside the body's stream box, after
 * which tab order and size are redone. Each edit of the frame-rate or trim text rechecks all three
 * and enables OK only when none has a problem.
 */
#include "rows/optionsdialog.h"

#include "engine/jobs/itemfields.h"
#include "engine/jobs/mediakinds.h"
#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/colordialog.h"
#include "fluent/combobox.h"
#include "fluent/infobar.h"
#include "fluent/lineedit.h"
#include "fluent/primarypushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/slider.h"
#include "fluent/spinbox.h"
#include "fluent/theme.h"
#include "rows/checkedlineedit.h"
#include "rows/optionschecks.h"
#include "rows/optionsmediainfo.h"
#include "rows/presetnamedialog.h"
#include "rows/presetview.h"

#include <QFileDialog>
#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

// In device-independent pixels: Qt scales it for the screen.
constexpr int MIN_WIDTH = 350;
// Upper bound of the GIF frame spin box, whose lower bound is 0; a stored frame beyond it is
// clamped by the spin box when shown.
constexpr int GIF_FRAME_MAX = 999;

}  // namespace

// _ext, _fmt and _fields are set before _build_ui because _fields decides which controls the body
// gets; the draft takes the item's path and fields before the body reads them.
OptionsDialog::OptionsDialog(FileItem &item, Translator t, ProbePool &probes, QWidget *parent,
                             const OptionsProbe::Setup &probe)
    : QDialog(parent)
    , _item(item)
    , _t(std::move(t))
    , _ext(extension_of(item.path))
    , _fmt(item.fmt.get().toLower())
    , _fields(options_fields_for(_ext, _fmt))
{
    _draft.path = item.path;
    copy_item_fields(item, _draft);
    // The default question is a message box on this dialog; set_question replaces it, and
    // save_as_preset refuses a replacement when it is empty.
    _question = message_box_question(this);
    _build_ui();
    // Made only after _build_ui, because its answer goes to _show_media_info, which writes into
    // _media_info and the body's stream box.
    _probe = new OptionsProbe(_item.path, probe, probes, this);
    connect(_probe, &OptionsProbe::answered, this, &OptionsDialog::_show_media_info);
    // Whatever the probe says after the dialog has closed is of no use to anyone.
    connect(this, &QDialog::finished, _probe, &OptionsProbe::stop);
}

bool OptionsDialog::probe_pending() const
{
    return _probe->pending();
}

QString OptionsDialog::_text(const QString &key) const
{
    return _t(key, {});
}

QString OptionsDialog::_control_name(const QString &key) const
{
    // For example a label text " Volume: " becomes "Volume"; a text without a closing colon is
    // only trimmed.
    QString name = _text(key).trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

void OptionsDialog::_build_ui()
{
    setWindowTitle(_text(QStringLiteral("options")));
    setModal(true);
    setMinimumWidth(MIN_WIDTH);
    const bool dark = fluent::isDarkTheme();
    // The colours are chosen once, from the theme in use at construction; retranslate does not
    // touch them.
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; color: %2; }")
                      .arg(dark ? QStringLiteral("#272727") : QStringLiteral("#f3f3f3"),
                           dark ? QStringLiteral("white") : QStringLiteral("black")));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(16, 16, 16, 16);

    _media_info = new OptionsMediaInfo(_t, this);
    layout->addWidget(_media_info);
    layout->addSpacing(5);
    _build_preset_chooser(layout);
    // Stored before _build_body, which inserts the body into this layout just after _preset_combo,
    // so the preset chooser must already be built.
    _body_layout = layout;
    _build_body();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    _btn_save_preset = new fluent::PushButton(_text(QStringLiteral("save_as_preset")), this);
    _btn_save_preset->setObjectName(QStringLiteral("save_preset"));
    connect(_btn_save_preset, &QPushButton::clicked, this, &OptionsDialog::_ask_preset_name);
    buttons->addWidget(_btn_save_preset);
    _btn_ok = new fluent::PrimaryPushButton(_text(QStringLiteral("ok")), this);
    _btn_ok->setObjectName(QStringLiteral("ok"));
    connect(_btn_ok, &QPushButton::clicked, this, &OptionsDialog::_save_and_close);
    buttons->addWidget(_btn_ok, 1);
    layout->addLayout(buttons);
    // Called again here because the first _build_body ran before the buttons existed, when
    // _order_focus returned early.
    _order_focus();
    // Sets the marks and OK's state for the item's own values; _build_body only connects the
    // check, since the check needs _btn_ok.
    _check_typed_fields();
}

void OptionsDialog::_build_body()
{
    // Parented to the dialog so Qt deletes it with the dialog; choose_preset deletes it by hand to
    // build it again.
    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("fields"));
    auto *layout = new QVBoxLayout(_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(_body_layout->spacing());
    // Below the media information and the preset chooser, above the buttons.
    _body_layout->insertWidget(_body_layout->indexOf(_preset_combo) + 1, _body);
    // The entries of the previous body died with it, so the builders below register the keys anew.
    _widgets.clear();
    _build_audio_video(layout);
    _build_choices(layout);
    // After a preset rebuild the stream lists come back from the saved probe answer, since the old
    // lists were deleted with the old body.
    if (_streams) {
        _build_streams(*_streams);
    }
    // The three edits always exist, hidden when the target has no audio or video fields, so these
    // connections never get a null pointer.
    for (CheckedLineEdit *field : {_fps_inp, _start_inp, _end_inp}) {
        connect(field, &QLineEdit::textChanged, this, &OptionsDialog::_check_typed_fields);
    }
    _order_focus();
}

void OptionsDialog::_order_focus()
{
    // During the first _build_body the buttons do not exist yet; _build_ui orders the chain once
    // they do.
    if (_btn_ok == nullptr) {
        return;
    }
    // Top to bottom, fields made after the buttons (a new target's, the stream lists) included.
    QList<QWidget *> chain {_preset_combo};
    // findChildren searches the whole body tree, so the inner parts of composite controls turn up
    // too. A widget under a combo box or spin box is skipped so Tab stops once on the control
    // itself. The walk upwards always ends because every widget found lies below _body.
    for (QWidget *widget : _body->findChildren<QWidget *>()) {
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up != _body; up = up->parentWidget()) {
            part = part || qobject_cast<QComboBox *>(up) != nullptr || qobject_cast<QAbstractSpinBox *>(up) != nullptr;
        }
        if (!part && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            chain << widget;
        }
    }
    // The buttons close the chain; setTabOrder over consecutive pairs gives chooser, fields in the
    // order findChildren returns them, save, OK.
    chain << _btn_save_preset << _btn_ok;
    for (int index = 1; index < chain.size(); ++index) {
        setTabOrder(chain.at(index - 1), chain.at(index));
    }
}

void OptionsDialog::_build_preset_chooser(QVBoxLayout *layout)
{
    auto *caption = new fluent::BodyLabel(_text(QStringLiteral("preset_label")), this);
    caption->setObjectName(QStringLiteral("preset_caption"));
    layout->addWidget(caption);
    _preset_combo = new fluent::ComboBox(this);
    _preset_combo->setObjectName(QStringLiteral("preset_combo"));
    _preset_combo->setAccessibleName(_control_name(QStringLiteral("preset_label")));
    caption->setBuddy(_preset_combo);
    layout->addWidget(_preset_combo);
    _fill_preset_chooser(presets_with_warning(this, _t));
    // activated comes only from the user, not from the programmatic index changes below; entry 0,
    // the empty choice, leaves the fields as they are.
    connect(_preset_combo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index > 0) {
            // The entry's data is the preset's stored name; when no preset is found by it any
            // more, nothing changes.
            if (const std::optional<Preset> preset = find_preset(_preset_combo->itemData(index).toString())) {
                choose_preset(*preset);
            }
        }
    });
}

void OptionsDialog::_fill_preset_chooser(const QVector<Preset> &presets)
{
    // Blocks the combo's signals for the whole refill, so clearing and re-adding entries reports
    // no index change.
    const QSignalBlocker quiet(_preset_combo);
    _preset_combo->clear();
    // Entry 0 is always the empty choice with empty data, which is why offered_presets and the
    // activated handler start at 1.
    _preset_combo->addItem(_text(QStringLiteral("preset_none")), QString());
    for (const Preset &preset : presets) {
        if (preset_fits(preset, _ext)) {
            _preset_combo->addItem(preset_display_name(preset, _t), preset.name);
        }
    }
    _preset_combo->setCurrentIndex(0);
}

QStringList OptionsDialog::offered_presets() const
{
    QStringList names;
    for (int index = 1; index < _preset_combo->count(); ++index) {
        names << _preset_combo->itemData(index).toString();
    }
    return names;
}

bool OptionsDialog::choose_preset(const Preset &preset)
{
    // The controls' current values go into the draft first, so a field the preset leaves alone
    // keeps what the user typed once the body is rebuilt from the draft.
    _write_fields(_draft);
    if (!preset_fits(preset, _ext) || !apply_preset(preset, _draft)) {
        return false;
    }
    // The preset may carry another target, so the lower-cased target and the fields it asks for
    // are recomputed from the draft.
    _fmt = _draft.fmt.get().toLower();
    _fields = options_fields_for(_ext, _fmt);
    // The target may ask for other fields: the fields are made anew from the draft.
    _vol_slider = nullptr;
    _fps_inp = _start_inp = _end_inp = nullptr;
    _bg_path = nullptr;
    _streams_box = nullptr;
    _lbl_no_options = nullptr;
    _body_layout->removeWidget(_body);
    // Deleting the body deletes every field and the stream box with it.
    delete _body;
    _build_body();
    // _build_body only connects the checks, so the new edits' values are checked here and OK's
    // state follows them.
    _check_typed_fields();
    const int index = _preset_combo->findData(preset.name);
    // findData gives -1 when the preset is not offered in the chooser; qMax turns that into entry
    // 0, the empty choice.
    _preset_combo->setCurrentIndex(qMax(0, index));
    adjustSize();
    return true;
}

QString OptionsDialog::target() const
{
    return _draft.fmt.get();
}

void OptionsDialog::_ask_preset_name()
{
    const Translator t = _t;
    QString title = _text(QStringLiteral("save_as_preset"));
    // The button's label may end with an ellipsis (U+2026), which is dropped for the title of the
    // name dialog.
    title.remove(QChar(0x2026));
    // TakenNames::Allowed lets an existing name through, since replacing is asked about afterwards
    // in save_as_preset; the translator is captured by value, so the check holds no pointer to the
    // dialog.
    PresetNameDialog dialog(
        title.trimmed(), QString(),
        [t](const QString &name) { return preset_name_problem(name, t, TakenNames::Allowed); }, _t, this);
    if (dialog.exec() == QDialog::Accepted) {
        save_as_preset(dialog.name());
    }
}

bool OptionsDialog::save_as_preset(const QString &name)
{
    // Checked again here because the method is public and can be called without the name dialog.
    const QString problem = preset_name_problem(name, _t, TakenNames::Allowed);
    if (!problem.isEmpty()) {
        fluent::InfoBar::error(_text(QStringLiteral("error_title")), problem, this);
        return false;
    }
    const QString wanted = name.trimmed();
    const std::optional<Preset> existing = find_preset(wanted);
    // Only an existing preset of the user's own, not a built-in one, triggers the replace
    // question; declining, or having no question function, stops the save.
    if (existing && !existing->built_in) {
        const QString question = _t(QStringLiteral("preset_replace_question"), {{QStringLiteral("name"), wanted}});
        if (!_question || !_question(_text(QStringLiteral("save_as_preset")), question)) {
            return false;
        }
    }
    // The options as the controls hold them now, OK or not.
    FileItem shown;
    shown.path = _draft.path;
    copy_item_fields(_draft, shown);
    _write_fields(shown);
    QString error;
    if (!save_preset(preset_from_item(wanted, shown), &error)) {
        fluent::InfoBar::error(_text(QStringLiteral("error_title")), error, this);
        return false;
    }
    // Refilled from all stored presets so the new one appears, then selected by its stored name;
    // if it does not fit the file's kind it is not offered and entry 0 is shown.
    _fill_preset_chooser(all_presets());
    _preset_combo->setCurrentIndex(qMax(0, _preset_combo->findData(wanted)));
    fluent::InfoBar::success(_text(QStringLiteral("success_title")),
                             _t(QStringLiteral("preset_saved"), {{QStringLiteral("name"), wanted}}), this);
    return true;
}

void OptionsDialog::retranslate(Translator t)
{
    _t = std::move(t);
    setWindowTitle(_text(QStringLiteral("options")));
    _btn_ok->setText(_text(QStringLiteral("ok")));
    _btn_save_preset->setText(_text(QStringLiteral("save_as_preset")));
    if (auto *caption = findChild<QLabel *>(QStringLiteral("preset_caption"))) {
        caption->setText(_text(QStringLiteral("preset_label")));
    }
    _preset_combo->setAccessibleName(_control_name(QStringLiteral("preset_label")));
    // Remembered by stored name, which does not change with the language, so the same preset stays
    // selected after the refill with translated display names.
    const QString chosen = _preset_combo->currentData().toString();
    _fill_preset_chooser(all_presets());
    _preset_combo->setCurrentIndex(qMax(0, _preset_combo->findData(chosen)));
    // The problem keys stay the same, but their reasons are shown again in the new language.
    _check_typed_fields();
}

void OptionsDialog::_check_typed_fields()
{
    const TypedOptionProblems problems = typed_option_problems(_fps_inp->text(), _start_inp->text(), _end_inp->text());
    // An empty key clears a field's mark; any other key is shown as its translated reason.
    const auto reason = [this](const QString &key) { return key.isEmpty() ? QString() : _text(key); };
    _fps_inp->set_problem(reason(problems.fps));
    _start_inp->set_problem(reason(problems.start));
    _end_inp->set_problem(reason(problems.end));
    // OK is enabled only when none of the three texts has a problem; empty texts count as fine.
    _btn_ok->setEnabled(!problems.any());
}

void OptionsDialog::_build_audio_video(QVBoxLayout *layout)
{
    // All four controls are made for every target, so _write_fields and _check_typed_fields can
    // always use them; only whether they are shown depends on the fields.
    _vol_slider = new fluent::Slider(Qt::Horizontal, _body);
    _vol_slider->setObjectName(QStringLiteral("volume"));
    _vol_slider->setRange(0, 200);
    _vol_slider->setValueSuffix(QStringLiteral("%"));
    _vol_slider->setAccessibleName(_control_name(QStringLiteral("volume")));
    _fps_inp = new CheckedLineEdit(_body);
    _fps_inp->setObjectName(QStringLiteral("fps"));
    _fps_inp->setAccessibleName(_control_name(QStringLiteral("fps")));
    _start_inp = new CheckedLineEdit(_body);
    _start_inp->setObjectName(QStringLiteral("start_time"));
    _start_inp->setAccessibleName(_control_name(QStringLiteral("start_time")));
    _end_inp = new CheckedLineEdit(_body);
    _end_inp->setObjectName(QStringLiteral("end_time"));
    _end_inp->setAccessibleName(_control_name(QStringLiteral("end_time")));

    if (!_fields.audio_video) {
        // Hidden, and standing for the neutral values that OK stores.
        _vol_slider->setValue(100);
        for (QWidget *widget : {static_cast<QWidget *>(_vol_slider), static_cast<QWidget *>(_fps_inp),
                                static_cast<QWidget *>(_start_inp), static_cast<QWidget *>(_end_inp)}) {
            widget->hide();
        }
        // An empty, hidden stream box without a layout; _build_streams gives it one if the probe
        // finds streams.
        _streams_box = new QWidget(_body);
        _streams_box->hide();
        layout->addWidget(_streams_box);
        layout->addSpacing(10);
        return;
    }

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("volume")), _body));
    auto *volume_line = new QHBoxLayout;
    auto *volume_value = new fluent::CaptionLabel(_body);
    volume_value->setObjectName(QStringLiteral("volume_value"));
    fluent::Slider *volume = _vol_slider;
    // The lambda holds the slider pointer rather than reading _vol_slider, which choose_preset
    // clears; the connection ends when volume_value, deleted with the body, goes.
    connect(_vol_slider, &QSlider::valueChanged, volume_value,
            [volume_value, volume]() { volume_value->setText(volume->valueText()); });
    // _write_fields stores the slider value divided by 100, so 150 on the slider is stored as 1.5.
    _vol_slider->setValue(volume_percent(_draft.volume));
    // Set directly because valueChanged fires only when the value changes, for example not for a
    // stored volume of 0 on a slider that starts at 0.
    volume_value->setText(_vol_slider->valueText());
    volume_line->addWidget(_vol_slider);
    volume_line->addWidget(volume_value);
    layout->addLayout(volume_line);
    layout->addSpacing(10);

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("fps")), _body));
    _fps_inp->setPlaceholderText(QStringLiteral("e.g. 30, 60"));
    _fps_inp->setText(_draft.fps.value_or(QString()));
    layout->addWidget(_fps_inp);

    // The stream lists go here once the probe has answered.
    _streams_box = new QWidget(_body);
    auto *streams_layout = new QVBoxLayout(_streams_box);
    streams_layout->setContentsMargins(0, 0, 0, 0);
    streams_layout->setSpacing(layout->spacing());
    _streams_box->hide();
    layout->addWidget(_streams_box);
    layout->addSpacing(10);

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("trim")), _body));
    auto *trim_line = new QHBoxLayout;
    trim_line->setSpacing(5);
    trim_line->addWidget(new fluent::CaptionLabel(_text(QStringLiteral("start_time")), _body));
    _start_inp->setPlaceholderText(QStringLiteral("00:00:00"));
    _start_inp->setText(_draft.start_time.value_or(QString()));
    trim_line->addWidget(_start_inp);
    trim_line->addWidget(new fluent::CaptionLabel(_text(QStringLiteral("end_time")), _body));
    _end_inp->setPlaceholderText(QStringLiteral("00:00:00"));
    _end_inp->setText(_draft.end_time.value_or(QString()));
    trim_line->addWidget(_end_inp);
    layout->addLayout(trim_line);
    layout->addSpacing(10);
}

QWidget *OptionsDialog::_add_list(QVBoxLayout *layout, const QString &key, const QString &label_key,
                                  const QStringList &entries, const QString &current)
{
    auto *caption = new fluent::BodyLabel(_text(label_key), _body);
    layout->addWidget(caption);
    auto *list = new fluent::ComboBox(_body);
    caption->setBuddy(list);
    list->setObjectName(key);
    list->setAccessibleName(_control_name(label_key));
    list->addItems(entries);
    // A current value missing from the entries shows entry 0 instead (indexOf gives -1), and that
    // entry is what OK then stores.
    list->setCurrentIndex(qMax(0, entries.indexOf(current)));
    layout->addWidget(list);
    // _write_fields and field() find the list under this key.
    _widgets.insert(key, list);
    return list;
}

void OptionsDialog::_build_choices(QVBoxLayout *layout)
{
    if (_fields.ico_size) {
        _add_list(layout, QStringLiteral("ico_size"), QStringLiteral("size"), ICO_SIZES, _draft.ico_size);
    }
    if (_fields.bg_color) {
        layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("bg_color")), _body));
        // The button's text is the colour itself: _pick_color starts from it, apply_color replaces
        // it and _write_fields stores it.
        auto *color = new fluent::PushButton(_draft.bg_color, _body);
        color->setObjectName(QStringLiteral("bg_color"));
        connect(color, &QPushButton::clicked, this, &OptionsDialog::_pick_color);
        layout->addWidget(color);
        _widgets.insert(QStringLiteral("bg_color"), color);
    }
    if (_fields.gif_frame) {
        auto *caption = new fluent::BodyLabel(_text(QStringLiteral("gif_frame")), _body);
        layout->addWidget(caption);
        auto *frame = new fluent::SpinBox(_body);
        caption->setBuddy(frame);
        frame->setObjectName(QStringLiteral("gif_frame"));
        frame->setAccessibleName(_control_name(QStringLiteral("gif_frame")));
        frame->setRange(0, GIF_FRAME_MAX);
        frame->setValue(_draft.gif_frame);
        layout->addWidget(frame);
        _widgets.insert(QStringLiteral("gif_frame"), frame);
    }
    if (_fields.bitrate) {
        _add_list(layout, QStringLiteral("bitrate"), QStringLiteral("bitrate"), BITRATES, _draft.bitrate);
    }
    if (_fields.resolution) {
        _add_list(layout, QStringLiteral("resolution"), QStringLiteral("resolution"), RESOLUTIONS, _draft.resolution);
    }
    if (_fields.audio_bg) {
        _build_audio_background(layout);
    }
    // Shown when the target offers none of the choice fields; _build_streams hides it once stream
    // lists appear.
    _lbl_no_options = new fluent::BodyLabel(QStringLiteral("—"), _body);
    _lbl_no_options->setObjectName(QStringLiteral("no_options"));
    _lbl_no_options->setVisible(!_fields.any_choice());
    layout->addWidget(_lbl_no_options);
}

void OptionsDialog::_build_audio_background(QVBoxLayout *layout)
{
    const QStringList modes = {_text(QStringLiteral("album_art")), _text(QStringLiteral("custom_image"))};
    // Any stored mode other than "album" selects the custom image entry.
    const bool album = _draft.audio_bg_mode == QLatin1String("album");
    auto *mode = static_cast<fluent::ComboBox *>(_add_list(
        layout, QStringLiteral("audio_bg_mode"), QStringLiteral("audio_bg_mode"), modes, modes.at(album ? 0 : 1)));

    auto *row = new QWidget(_body);
    row->setObjectName(QStringLiteral("audio_bg_row"));
    auto *row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    _bg_path = new fluent::LineEdit(row);
    _bg_path->setObjectName(QStringLiteral("audio_bg_path"));
    _bg_path->setAccessibleName(_control_name(QStringLiteral("custom_image")));
    _bg_path->setPlaceholderText(QStringLiteral("..."));
    _bg_path->setText(_draft.audio_bg_path);
    auto *browse = new fluent::PushButton(_text(QStringLiteral("browse_image")), row);
    browse->setObjectName(QStringLiteral("browse_image"));
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::_browse_bg);
    row_layout->addWidget(_bg_path);
    row_layout->addWidget(browse);
    layout->addWidget(row);
    // Registered so _update_bg_row can find the row; _write_fields reads the path from _bg_path,
    // not from this entry.
    _widgets.insert(QStringLiteral("audio_bg_row"), row);

    connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, &OptionsDialog::_update_bg_row);
    // Sets the row's first visibility, since the connection only reacts to later changes.
    _update_bg_row();
}

void OptionsDialog::_update_bg_row()
{
    auto *mode = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("audio_bg_mode")));
    QWidget *row = _widgets.value(QStringLiteral("audio_bg_row"));
    if (mode != nullptr && row != nullptr) {
        // Entry 1 is the custom image, the second of the modes built in _build_audio_background.
        row->setVisible(mode->currentIndex() == 1);
    }
}

void OptionsDialog::_show_media_info(const MediaInfo &info)
{
    // The second argument is false for image extensions.
    _media_info->show_info(info, !IMAGE_EXTS.contains(_ext));
    if (info.streams) {
        // Kept so a body rebuilt for a preset can build the lists again.
        _streams = *info.streams;
        _build_streams(*info.streams);
    }
    emit media_info_shown();
}

void OptionsDialog::_build_streams(const MediaInfo::Streams &streams)
{
    auto *layout = qobject_cast<QVBoxLayout *>(_streams_box->layout());
    if (layout == nullptr) {
        // No volume, frame-rate and trim fields: the lists get a layout of their own.
        layout = new QVBoxLayout(_streams_box);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Like _add_list, but each entry's first part is the shown text and its second the data
    // _write_fields stores, and the lists go into the stream box.
    auto add = [this, layout](const QString &key, const QString &label_key, const QList<StreamEntry> &entries,
                              int position) {
        auto *caption = new fluent::BodyLabel(_text(label_key), _streams_box);
        layout->addWidget(caption);
        auto *list = new fluent::ComboBox(_streams_box);
        caption->setBuddy(list);
        list->setObjectName(key);
        list->setAccessibleName(_control_name(label_key));
        for (const StreamEntry &entry : entries) {
            list->addItem(entry.first, entry.second);
        }
        list->setCurrentIndex(position);
        layout->addWidget(list);
        _widgets.insert(key, list);
    };
    if (!streams.audio.isEmpty()) {
        // The selected position comes from the item's stored stream and the number of streams
        // found.
        add(QStringLiteral("audio_stream_cb"), QStringLiteral("stream_audio"), audio_stream_entries(streams.audio),
            audio_stream_position(_item.audio_stream, static_cast<int>(streams.audio.size())));
    }
    if (!streams.subtitle.isEmpty()) {
        add(QStringLiteral("sub_stream_cb"), QStringLiteral("stream_sub"), sub_stream_entries(streams.subtitle),
            sub_stream_position(_item.sub_stream, static_cast<int>(streams.subtitle.size())));
    }
    // Nothing is shown when the probe found neither audio nor subtitle streams; otherwise the new
    // lists join the tab order and the dialog grows to fit them.
    if (!layout->isEmpty()) {
        _streams_box->show();
        _lbl_no_options->hide();
        _order_focus();
        adjustSize();
    }
}

void OptionsDialog::_pick_color()
{
    auto *button = qobject_cast<QPushButton *>(_widgets.value(QStringLiteral("bg_color")));
    // Starts from the colour written on the button.
    fluent::ColorDialog picker(QColor(button->text()), QString(), this);
    if (picker.exec() == QDialog::Accepted) {
        apply_color(picker.color());
    }
}

void OptionsDialog::apply_color(const QColor &color)
{
    auto *button = qobject_cast<QPushButton *>(_widgets.value(QStringLiteral("bg_color")));
    // An invalid colour is ignored, leaving the colour text, and so the stored colour, unchanged.
    if (button != nullptr && color.isValid()) {
        button->setText(color.name());
    }
}

void OptionsDialog::_browse_bg()
{
    // A cancelled file dialog returns an empty path, which apply_background_path ignores.
    apply_background_path(QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)")));
}

void OptionsDialog::apply_background_path(const QString &path)
{
    // _bg_path is null when the target has no audio background field.
    if (_bg_path != nullptr && !path.isEmpty()) {
        _bg_path->setText(path);
    }
}

void OptionsDialog::_write_fields(FileItem &target) const
{
    // Each control's value as text, written through the item's field table.
    const auto save = [&target](const char *key, const QString &text) {
        set_item_field(target, QLatin1String(key), text, nullptr);
    };
    // Only the lists the current target built are in _widgets; a missing key gives null and is
    // skipped.
    for (const char *key : {"ico_size", "bitrate", "resolution"}) {
        if (auto *list = qobject_cast<QComboBox *>(_widgets.value(QLatin1String(key)))) {
            save(key, list->currentText());
        }
    }
    if (auto *color = qobject_cast<QPushButton *>(_widgets.value(QStringLiteral("bg_color")))) {
        save("bg_color", color->text());
    }
    if (auto *frame = qobject_cast<QSpinBox *>(_widgets.value(QStringLiteral("gif_frame")))) {
        save("gif_frame", QString::number(frame->value()));
    }
    if (auto *mode = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("audio_bg_mode")))) {
        // Entry 1 is the custom image; in album mode the path is not written, so the target keeps
        // its previous path.
        const bool custom = mode->currentIndex() == 1;
        save("audio_bg_mode", custom ? QStringLiteral("custom") : QStringLiteral("album"));
        if (custom) {
            save("audio_bg_path", _bg_path->text());
        }
    }
    // The slider's 0 to 200 percent becomes 0 to 2; for example 100 is stored as 1.
    save("volume", QString::number(_vol_slider->value() / 100.0));
    save("fps", _fps_inp->text());
    save("start_time", _start_inp->text());
    save("end_time", _end_inp->text());
    // Without the stream lists (probe not answered, failed, or no streams) the target's stream
    // fields are left as they were.
    if (auto *audio = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("audio_stream_cb")))) {
        save("audio_stream", audio->currentData().toString());
    }
    if (auto *sub = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("sub_stream_cb")))) {
        save("sub_stream", sub->currentData().toString());
    }
}

void OptionsDialog::_save_and_close()
{
    _write_fields(_draft);
    // Compared before the copy, after which the draft's and the item's targets are equal.
    const bool new_target = _draft.fmt.get() != _item.fmt.get();
    copy_item_fields(_draft, _item);
    // Accepted before the signal, so a listener sees the dialog closed and the item already
    // updated.
    accept();
    if (new_target) {
        emit target_changed();
    }
}

}  // namespace velmora
