#include "rows/optionsdialog.h"

#include "engine/jobs/itemfields.h"
#include "engine/jobs/mediakinds.h"
#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/colordialog.h"
#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/primarypushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/slider.h"
#include "fluent/spinbox.h"
#include "fluent/theme.h"
#include "rows/checkedlineedit.h"
#include "rows/optionschecks.h"
#include "rows/optionsmediainfo.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

// In device-independent pixels: Qt scales it for the screen.
constexpr int MIN_WIDTH = 350;
constexpr int GIF_FRAME_MAX = 999;

}  // namespace

OptionsDialog::OptionsDialog(FileItem &item, Translator t, ProbePool &probes, QWidget *parent,
                             const OptionsProbe::Setup &probe)
    : QDialog(parent)
    , _item(item)
    , _t(std::move(t))
    , _ext(extension_of(item.path))
    , _fmt(item.fmt.get().toLower())
    , _fields(options_fields_for(_ext, _fmt))
{
    _build_ui();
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
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; color: %2; }")
                      .arg(dark ? QStringLiteral("#272727") : QStringLiteral("#f3f3f3"),
                           dark ? QStringLiteral("white") : QStringLiteral("black")));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(16, 16, 16, 16);

    _media_info = new OptionsMediaInfo(_t, this);
    layout->addWidget(_media_info);
    layout->addSpacing(5);
    _build_audio_video(layout);
    _build_choices(layout);

    _btn_ok = new fluent::PrimaryPushButton(_text(QStringLiteral("ok")), this);
    _btn_ok->setObjectName(QStringLiteral("ok"));
    connect(_btn_ok, &QPushButton::clicked, this, &OptionsDialog::_save_and_close);
    layout->addWidget(_btn_ok);

    for (CheckedLineEdit *field : {_fps_inp, _start_inp, _end_inp}) {
        connect(field, &QLineEdit::textChanged, this, &OptionsDialog::_check_typed_fields);
    }
    _check_typed_fields();
}

void OptionsDialog::retranslate(Translator t)
{
    _t = std::move(t);
    setWindowTitle(_text(QStringLiteral("options")));
    _btn_ok->setText(_text(QStringLiteral("ok")));
    _check_typed_fields();
}

void OptionsDialog::_check_typed_fields()
{
    const TypedOptionProblems problems = typed_option_problems(_fps_inp->text(), _start_inp->text(), _end_inp->text());
    const auto reason = [this](const QString &key) { return key.isEmpty() ? QString() : _text(key); };
    _fps_inp->set_problem(reason(problems.fps));
    _start_inp->set_problem(reason(problems.start));
    _end_inp->set_problem(reason(problems.end));
    _btn_ok->setEnabled(!problems.any());
}

void OptionsDialog::_build_audio_video(QVBoxLayout *layout)
{
    _vol_slider = new fluent::Slider(Qt::Horizontal, this);
    _vol_slider->setObjectName(QStringLiteral("volume"));
    _vol_slider->setRange(0, 200);
    _vol_slider->setValueSuffix(QStringLiteral("%"));
    _vol_slider->setAccessibleName(_control_name(QStringLiteral("volume")));
    _fps_inp = new CheckedLineEdit(this);
    _fps_inp->setObjectName(QStringLiteral("fps"));
    _fps_inp->setAccessibleName(_control_name(QStringLiteral("fps")));
    _start_inp = new CheckedLineEdit(this);
    _start_inp->setObjectName(QStringLiteral("start_time"));
    _start_inp->setAccessibleName(_control_name(QStringLiteral("start_time")));
    _end_inp = new CheckedLineEdit(this);
    _end_inp->setObjectName(QStringLiteral("end_time"));
    _end_inp->setAccessibleName(_control_name(QStringLiteral("end_time")));

    if (!_fields.audio_video) {
        // Hidden, and standing for the neutral values that OK stores.
        _vol_slider->setValue(100);
        for (QWidget *widget : {static_cast<QWidget *>(_vol_slider), static_cast<QWidget *>(_fps_inp),
                                static_cast<QWidget *>(_start_inp), static_cast<QWidget *>(_end_inp)}) {
            widget->hide();
        }
        _streams_box = new QWidget(this);
        _streams_box->hide();
        layout->addWidget(_streams_box);
        layout->addSpacing(10);
        return;
    }

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("volume")), this));
    auto *volume_line = new QHBoxLayout;
    auto *volume_value = new fluent::CaptionLabel(this);
    volume_value->setObjectName(QStringLiteral("volume_value"));
    fluent::Slider *volume = _vol_slider;
    connect(_vol_slider, &QSlider::valueChanged, volume_value,
            [volume_value, volume]() { volume_value->setText(volume->valueText()); });
    _vol_slider->setValue(volume_percent(_item.volume));
    volume_value->setText(_vol_slider->valueText());
    volume_line->addWidget(_vol_slider);
    volume_line->addWidget(volume_value);
    layout->addLayout(volume_line);
    layout->addSpacing(10);

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("fps")), this));
    _fps_inp->setPlaceholderText(QStringLiteral("e.g. 30, 60"));
    _fps_inp->setText(_item.fps.value_or(QString()));
    layout->addWidget(_fps_inp);

    // The stream lists go here once the probe has answered.
    _streams_box = new QWidget(this);
    auto *streams_layout = new QVBoxLayout(_streams_box);
    streams_layout->setContentsMargins(0, 0, 0, 0);
    streams_layout->setSpacing(layout->spacing());
    _streams_box->hide();
    layout->addWidget(_streams_box);
    layout->addSpacing(10);

    layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("trim")), this));
    auto *trim_line = new QHBoxLayout;
    trim_line->setSpacing(5);
    trim_line->addWidget(new fluent::CaptionLabel(_text(QStringLiteral("start_time")), this));
    _start_inp->setPlaceholderText(QStringLiteral("00:00:00"));
    _start_inp->setText(_item.start_time.value_or(QString()));
    trim_line->addWidget(_start_inp);
    trim_line->addWidget(new fluent::CaptionLabel(_text(QStringLiteral("end_time")), this));
    _end_inp->setPlaceholderText(QStringLiteral("00:00:00"));
    _end_inp->setText(_item.end_time.value_or(QString()));
    trim_line->addWidget(_end_inp);
    layout->addLayout(trim_line);
    layout->addSpacing(10);
}

QWidget *OptionsDialog::_add_list(QVBoxLayout *layout, const QString &key, const QString &label_key,
                                  const QStringList &entries, const QString &current)
{
    auto *caption = new fluent::BodyLabel(_text(label_key), this);
    layout->addWidget(caption);
    auto *list = new fluent::ComboBox(this);
    caption->setBuddy(list);
    list->setObjectName(key);
    list->setAccessibleName(_control_name(label_key));
    list->addItems(entries);
    list->setCurrentIndex(qMax(0, entries.indexOf(current)));
    layout->addWidget(list);
    _widgets.insert(key, list);
    return list;
}

void OptionsDialog::_build_choices(QVBoxLayout *layout)
{
    if (_fields.ico_size) {
        _add_list(layout, QStringLiteral("ico_size"), QStringLiteral("size"), ICO_SIZES, _item.ico_size);
    }
    if (_fields.bg_color) {
        layout->addWidget(new fluent::BodyLabel(_text(QStringLiteral("bg_color")), this));
        auto *color = new fluent::PushButton(_item.bg_color, this);
        color->setObjectName(QStringLiteral("bg_color"));
        connect(color, &QPushButton::clicked, this, &OptionsDialog::_pick_color);
        layout->addWidget(color);
        _widgets.insert(QStringLiteral("bg_color"), color);
    }
    if (_fields.gif_frame) {
        auto *caption = new fluent::BodyLabel(_text(QStringLiteral("gif_frame")), this);
        layout->addWidget(caption);
        auto *frame = new fluent::SpinBox(this);
        caption->setBuddy(frame);
        frame->setObjectName(QStringLiteral("gif_frame"));
        frame->setAccessibleName(_control_name(QStringLiteral("gif_frame")));
        frame->setRange(0, GIF_FRAME_MAX);
        frame->setValue(_item.gif_frame);
        layout->addWidget(frame);
        _widgets.insert(QStringLiteral("gif_frame"), frame);
    }
    if (_fields.bitrate) {
        _add_list(layout, QStringLiteral("bitrate"), QStringLiteral("bitrate"), BITRATES, _item.bitrate);
    }
    if (_fields.resolution) {
        _add_list(layout, QStringLiteral("resolution"), QStringLiteral("resolution"), RESOLUTIONS, _item.resolution);
    }
    if (_fields.audio_bg) {
        _build_audio_background(layout);
    }
    _lbl_no_options = new fluent::BodyLabel(QStringLiteral("—"), this);
    _lbl_no_options->setObjectName(QStringLiteral("no_options"));
    _lbl_no_options->setVisible(!_fields.any_choice());
    layout->addWidget(_lbl_no_options);
}

void OptionsDialog::_build_audio_background(QVBoxLayout *layout)
{
    const QStringList modes = {_text(QStringLiteral("album_art")), _text(QStringLiteral("custom_image"))};
    const bool album = _item.audio_bg_mode == QLatin1String("album");
    auto *mode = static_cast<fluent::ComboBox *>(_add_list(
        layout, QStringLiteral("audio_bg_mode"), QStringLiteral("audio_bg_mode"), modes, modes.at(album ? 0 : 1)));

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("audio_bg_row"));
    auto *row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    _bg_path = new fluent::LineEdit(row);
    _bg_path->setObjectName(QStringLiteral("audio_bg_path"));
    _bg_path->setAccessibleName(_control_name(QStringLiteral("custom_image")));
    _bg_path->setPlaceholderText(QStringLiteral("..."));
    _bg_path->setText(_item.audio_bg_path);
    auto *browse = new fluent::PushButton(_text(QStringLiteral("browse_image")), row);
    browse->setObjectName(QStringLiteral("browse_image"));
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::_browse_bg);
    row_layout->addWidget(_bg_path);
    row_layout->addWidget(browse);
    layout->addWidget(row);
    _widgets.insert(QStringLiteral("audio_bg_row"), row);

    connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, &OptionsDialog::_update_bg_row);
    _update_bg_row();
}

void OptionsDialog::_update_bg_row()
{
    auto *mode = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("audio_bg_mode")));
    QWidget *row = _widgets.value(QStringLiteral("audio_bg_row"));
    if (mode != nullptr && row != nullptr) {
        row->setVisible(mode->currentIndex() == 1);
    }
}

void OptionsDialog::_show_media_info(const MediaInfo &info)
{
    _media_info->show_info(info, !IMAGE_EXTS.contains(_ext));
    if (info.streams) {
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
        add(QStringLiteral("audio_stream_cb"), QStringLiteral("stream_audio"), audio_stream_entries(streams.audio),
            audio_stream_position(_item.audio_stream, static_cast<int>(streams.audio.size())));
    }
    if (!streams.subtitle.isEmpty()) {
        add(QStringLiteral("sub_stream_cb"), QStringLiteral("stream_sub"), sub_stream_entries(streams.subtitle),
            sub_stream_position(_item.sub_stream, static_cast<int>(streams.subtitle.size())));
    }
    if (!layout->isEmpty()) {
        _streams_box->show();
        _lbl_no_options->hide();
        adjustSize();
    }
}

void OptionsDialog::_pick_color()
{
    auto *button = qobject_cast<QPushButton *>(_widgets.value(QStringLiteral("bg_color")));
    fluent::ColorDialog picker(QColor(button->text()), QString(), this);
    if (picker.exec() == QDialog::Accepted) {
        apply_color(picker.color());
    }
}

void OptionsDialog::apply_color(const QColor &color)
{
    auto *button = qobject_cast<QPushButton *>(_widgets.value(QStringLiteral("bg_color")));
    if (button != nullptr && color.isValid()) {
        button->setText(color.name());
    }
}

void OptionsDialog::_browse_bg()
{
    apply_background_path(QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)")));
}

void OptionsDialog::apply_background_path(const QString &path)
{
    if (_bg_path != nullptr && !path.isEmpty()) {
        _bg_path->setText(path);
    }
}

void OptionsDialog::_save_and_close()
{
    // Each control's value as text, written through the item's field table.
    const auto save = [this](const char *key, const QString &text) {
        set_item_field(_item, QLatin1String(key), text, nullptr);
    };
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
        const bool custom = mode->currentIndex() == 1;
        save("audio_bg_mode", custom ? QStringLiteral("custom") : QStringLiteral("album"));
        if (custom) {
            save("audio_bg_path", _bg_path->text());
        }
    }
    save("volume", QString::number(_vol_slider->value() / 100.0));
    save("fps", _fps_inp->text());
    save("start_time", _start_inp->text());
    save("end_time", _end_inp->text());
    if (auto *audio = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("audio_stream_cb")))) {
        save("audio_stream", audio->currentData().toString());
    }
    if (auto *sub = qobject_cast<QComboBox *>(_widgets.value(QStringLiteral("sub_stream_cb")))) {
        save("sub_stream", sub->currentData().toString());
    }
    accept();
}

}  // namespace velmora
