/*
 * Builds, for each mode, the controls a file row shows beside its buttons, and answers what they
 * are set to. rebuild() first tears down the previous mode's widgets and then builds the new ones,
 * so at most one mode's controls exist at a time. The QPointer members are the state the accessors
 * share; outside their mode they are null, and the accessors fall back to defaults. Convert's list
 * writes its choice straight into the row's item.
 */
#include "rows/rowmodecontrols.h"

#include "engine/jobs/jobplan.h"
#include "engine/jobs/jobrecords.h"
#include "engine/jobs/mediakinds.h"
#include "fluent/captionlabel.h"
#include "fluent/combobox.h"
#include "fluent/slider.h"

#include <QHBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int MIN_QUALITY = 10;
constexpr int MAX_QUALITY = 100;

constexpr int QUALITY_SLIDER_WIDTH = 100;
constexpr int TARGET_LIST_WIDTH = 90;
constexpr int SPLIT_LIST_WIDTH = 80;

const QString PERCENT = QStringLiteral("%");

// A list is named by the caption beside it, without its colon.
QString control_name(const QString &caption)
{
    // Example: "Quality:" gives "Quality"; a caption without a colon is only trimmed.
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

}  // namespace

ModeButtons buttons_for_mode(Mode mode)
{
    switch (mode) {
    case Mode::Compress:
        return {true, false, false, QStringLiteral("compress")};
    case Mode::Join:
        // Join hides action and options and shows only the move buttons, so its action key stays
        // empty.
        return {false, false, true, QString()};
    case Mode::Split:
        return {true, false, false, QStringLiteral("split")};
    case Mode::Convert:
        break;
    }
    // Convert leaves the switch and lands here, so any value the cases miss also gets convert's
    // buttons: action and options shown, move hidden.
    return {true, true, false, QStringLiteral("convert")};
}

RowModeControls::RowModeControls(QWidget *parent)
    : QWidget(parent)
    , _mode_lay(new QHBoxLayout(this))
{
    _mode_lay->setContentsMargins(0, 0, 0, 0);
    _mode_lay->setSpacing(10);
}

void RowModeControls::rebuild(Mode mode, FileItem &item, const Translator &t)
{
    // The old controls go first, so the new ones are never laid out beside them.
    _clear();
    switch (mode) {
    case Mode::Compress:
        _build_compress(t);
        break;
    case Mode::Split:
        _build_split(t);
        break;
    case Mode::Convert:
        _build_convert(item, t);
        break;
    case Mode::Join:
        break;
    }
    // The stretch keeps the controls packed to the left; in join mode it is all the layout holds.
    _mode_lay->addStretch();
}

void RowModeControls::_clear()
{
    // Deferred: a rebuild may be asked for while one of these controls is still on the stack.
    while (QLayoutItem *entry = _mode_lay->takeAt(0)) {
        // The trailing stretch has no widget; only its layout entry is freed below.
        if (QWidget *widget = entry->widget()) {
            // Cut from this object first, so a control that lives on until its deferred deletion
            // no longer writes into the item or the value label.
            widget->disconnect(this);
            widget->hide();
            widget->deleteLater();
        }
        delete entry;
    }
    // Cleared at once rather than left to nulling on deletion, so the accessors report defaults
    // straight after a rebuild.
    _fmt_combo.clear();
    _qual_slider.clear();
    _qual_val_lbl.clear();
    _split_v_combo.clear();
    _split_a_combo.clear();
}

void RowModeControls::_build_compress(const Translator &t)
{
    const QString caption = t(QStringLiteral("quality"), {});
    _mode_lay->addWidget(new fluent::CaptionLabel(caption, this));

    _qual_slider = new fluent::Slider(Qt::Horizontal, this);
    _qual_slider->setObjectName(QStringLiteral("qual_slider"));
    _qual_slider->setRange(MIN_QUALITY, MAX_QUALITY);
    _qual_slider->setValue(DEFAULT_QUALITY);
    _qual_slider->setValueSuffix(PERCENT);
    _qual_slider->setFixedWidth(QUALITY_SLIDER_WIDTH);
    _qual_slider->setAccessibleName(control_name(caption));
    _mode_lay->addWidget(_qual_slider);

    _qual_val_lbl = new fluent::CaptionLabel(_qual_slider->valueText(), this);
    _qual_val_lbl->setObjectName(QStringLiteral("qual_val_lbl"));
    // As wide as the widest value, so the slider stays put while it moves.
    _qual_val_lbl->setFixedWidth(
        _qual_val_lbl->fontMetrics().horizontalAdvance(QString::number(MAX_QUALITY) + PERCENT));
    _mode_lay->addWidget(_qual_val_lbl);

    // The lambda holds the two widgets themselves rather than reading the members, which _clear
    // nulls before the widgets are deleted.
    QLabel *value_label = _qual_val_lbl;
    fluent::Slider *slider = _qual_slider;
    connect(_qual_slider, &QSlider::valueChanged, this,
            [value_label, slider]() { value_label->setText(slider->valueText()); });
}

void RowModeControls::_build_split(const Translator &t)
{
    const auto add_list = [this, &t](const char *caption_key, const QString &name, const QStringList &entries) {
        const QString caption = t(QLatin1String(caption_key), {});
        _mode_lay->addWidget(new fluent::CaptionLabel(caption, this));
        auto *combo = new fluent::ComboBox(this);
        combo->setObjectName(name);
        combo->addItems(entries);
        combo->setFixedWidth(SPLIT_LIST_WIDTH);
        combo->setAccessibleName(control_name(caption));
        _mode_lay->addWidget(combo);
        return combo;
    };
    // The first entries, lower-cased by the accessors, match DEFAULT_SPLIT_VIDEO_FORMAT and
    // DEFAULT_SPLIT_AUDIO_FORMAT.
    _split_v_combo =
        add_list("video_fmt", QStringLiteral("split_v_combo"), {QStringLiteral("MP4"), QStringLiteral("GIF")});
    _split_a_combo =
        add_list("audio_fmt", QStringLiteral("split_a_combo"), {QStringLiteral("MP3"), QStringLiteral("WAV")});
}

void RowModeControls::_build_convert(FileItem &item, const Translator &t)
{
    const QString caption = t(QStringLiteral("target_format"), {});
    _mode_lay->addWidget(new fluent::CaptionLabel(caption, this));

    const QStringList targets = targets_for(extension_of(item.path));
    _fmt_combo = new fluent::ComboBox(this);
    _fmt_combo->setObjectName(QStringLiteral("fmt_combo"));
    _fmt_combo->addItems(targets);
    _fmt_combo->setFixedWidth(TARGET_LIST_WIDTH);
    _fmt_combo->setAccessibleName(control_name(caption));
    _mode_lay->addWidget(_fmt_combo);

    // Fixes the item's fmt before the list is set, so the index looked up next finds it whenever
    // the list has entries.
    keep_offered_target(item);
    // indexOf gives -1 when fmt is not listed (no targets at all); the max turns that into 0.
    _fmt_combo->setCurrentIndex(std::max(0, static_cast<int>(targets.indexOf(item.fmt.get()))));
    FileItem *target = &item;
    // Connected only after the list is filled and set, so adding the items does not overwrite the
    // item's fmt with the first entry.
    connect(_fmt_combo, &QComboBox::currentTextChanged, this, [target](const QString &text) { target->fmt.set(text); });
}

void keep_offered_target(FileItem &item)
{
    const QStringList targets = targets_for(extension_of(item.path));
    // With no targets for the file, fmt is left as it is.
    if (!targets.isEmpty() && !targets.contains(item.fmt.get())) {
        item.fmt.set(default_target_for(extension_of(item.path)));
    }
}

bool splits_file(const QString &path)
{
    return is_split_input(path);
}

void RowModeControls::disable_controls()
{
    // Only the controls that exist; the value label beside the slider is not among them.
    for (QWidget *control : focus_controls()) {
        control->setEnabled(false);
    }
}

QList<QWidget *> RowModeControls::focus_controls() const
{
    QList<QWidget *> controls;
    // Only one mode's controls exist at a time, so the listed order matters only within split: the
    // video list before the audio list.
    for (QWidget *control :
         {static_cast<QWidget *>(_fmt_combo.data()), static_cast<QWidget *>(_qual_slider.data()),
          static_cast<QWidget *>(_split_v_combo.data()), static_cast<QWidget *>(_split_a_combo.data())}) {
        if (control != nullptr) {
            controls.append(control);
        }
    }
    return controls;
}

int RowModeControls::quality() const
{
    // Outside compress mode the slider is null and the default stands in; set_quality then does
    // nothing.
    return _qual_slider ? _qual_slider->value() : DEFAULT_QUALITY;
}

void RowModeControls::set_quality(int quality)
{
    if (_qual_slider) {
        _qual_slider->setValue(quality);
    }
}

QString RowModeControls::split_video_format() const
{
    // Example: the list showing "GIF" gives "gif".
    return _split_v_combo ? _split_v_combo->currentText().toLower() : QString::fromLatin1(DEFAULT_SPLIT_VIDEO_FORMAT);
}

QString RowModeControls::split_audio_format() const
{
    return _split_a_combo ? _split_a_combo->currentText().toLower() : QString::fromLatin1(DEFAULT_SPLIT_AUDIO_FORMAT);
}

}  // namespace velmora
