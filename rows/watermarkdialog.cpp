/*
 * Builds a modal dialog that edits a join's watermark text, font family, size and opacity, and
 * keeps the settings store and a preview in step with its controls. The constructor builds the
 * controls, fills them from the store, and only then connects them. After that, each change saves
 * all four keys and redraws the preview, and text edits also emit wm_text_changed. The caption
 * texts are kept as catalogue keys in _captions, so retranslate can apply them again with a new
 * translator.
 */
#include "rows/watermarkdialog.h"

#include "fluent/bodylabel.h"
#include "fluent/captionlabel.h"
#include "fluent/combobox.h"
#include "fluent/lineedit.h"
#include "fluent/primarypushbutton.h"
#include "fluent/slider.h"
#include "fluent/spinbox.h"
#include "fluent/theme.h"
#include "rows/watermarkpreview.h"
#include "settingsstore/settingsstore.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace velmora {

// The list order is the combo box's item order, which _load_settings relies on when it turns a
// stored family name into an index.
const QStringList WM_FONT_FAMILIES = {QStringLiteral("Arial"),       QStringLiteral("Segoe UI"),
                                      QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("Tahoma"),      QStringLiteral("Verdana"),
                                      QStringLiteral("Impact")};

namespace {

constexpr int WATERMARK_MIN_WIDTH = 350;
// The spin box's range, in frame pixels; QSpinBox::setValue clamps a stored size outside it to the
// nearest end.
constexpr int MIN_SIZE = 8;
constexpr int MAX_SIZE = 512;

// Trims surrounding whitespace and one trailing colon, so a caption such as "Size:" gives the
// accessible name "Size".
QString without_colon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text;
}

}  // namespace

WatermarkDialog::WatermarkDialog(Translator t, QWidget *parent)
    : QDialog(parent)
    , _t(std::move(t))
{
    // _build_ui must come first, because _load_settings writes into the controls it creates.
    _build_ui();
    _load_settings();
    // Connected only now that every control holds its stored value, so opening writes nothing.
    connect(_inp_text, &QLineEdit::textChanged, this, [this](const QString &text) {
        _save_settings();
        emit wm_text_changed(text);
    });
    connect(_cb_font, qOverload<int>(&QComboBox::currentIndexChanged), this, &WatermarkDialog::_save_settings);
    connect(_spin_size, qOverload<int>(&QSpinBox::valueChanged), this, &WatermarkDialog::_save_settings);
    connect(_slider_opacity, &QSlider::valueChanged, this, &WatermarkDialog::_save_settings);
    // The value and the preview follow every change, the ones of loading included.
    connect(_inp_text, &QLineEdit::textChanged, this, &WatermarkDialog::_show_preview);
    connect(_cb_font, qOverload<int>(&QComboBox::currentIndexChanged), this, &WatermarkDialog::_show_preview);
    connect(_spin_size, qOverload<int>(&QSpinBox::valueChanged), this, &WatermarkDialog::_show_preview);
    connect(_slider_opacity, &QSlider::valueChanged, this, &WatermarkDialog::_show_preview);
    // The preview connections are made after loading, so this call is what first shows the loaded
    // values in the opacity label and the preview.
    _show_preview();
}

void WatermarkDialog::_show_preview()
{
    _lbl_opacity_value->setText(_slider_opacity->valueText());
    // The slider's 0 to 100 becomes an opacity of 0.0 to 1.0; for example, 40 gives 0.4.
    _preview->set_watermark(_inp_text->text(), _cb_font->currentText(), _spin_size->value(),
                            _slider_opacity->value() / 100.0);
}

void WatermarkDialog::_build_ui()
{
    setModal(true);
    setMinimumWidth(WATERMARK_MIN_WIDTH);
    // The theme is read only here, so the background and text colours are those of the theme at
    // construction.
    const bool dark = fluent::isDarkTheme();
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; color: %2; }")
                      .arg(dark ? QStringLiteral("#272727") : QStringLiteral("#f3f3f3"),
                           dark ? QStringLiteral("white") : QStringLiteral("black")));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(20, 20, 20, 20);
    // beside: shown to the right of the control, as its value.
    auto add_labelled = [this, layout](const QString &key, QWidget *control, QWidget *beside = nullptr) {
        auto *caption = new fluent::BodyLabel(this);
        caption->setBuddy(control);
        layout->addWidget(caption);
        control->setObjectName(key);
        if (beside == nullptr) {
            layout->addWidget(control);
        } else {
            auto *line = new QHBoxLayout;
            line->addWidget(control, 1);
            line->addWidget(beside);
            layout->addLayout(line);
        }
        _captions.append({key, caption, control});
    };

    _inp_text = new fluent::LineEdit(this);
    add_labelled(QStringLiteral("watermark"), _inp_text);
    // Replaces the object name "watermark" that add_labelled has just given the field.
    _inp_text->setObjectName(QStringLiteral("wm_text"));
    _cb_font = new fluent::ComboBox(this);
    _cb_font->addItems(WM_FONT_FAMILIES);
    add_labelled(QStringLiteral("wm_font"), _cb_font);
    _spin_size = new fluent::SpinBox(this);
    _spin_size->setRange(MIN_SIZE, MAX_SIZE);
    add_labelled(QStringLiteral("wm_size"), _spin_size);
    _slider_opacity = new fluent::Slider(Qt::Horizontal, this);
    _slider_opacity->setRange(0, 100);
    _slider_opacity->setValueSuffix(QStringLiteral("%"));
    _lbl_opacity_value = new fluent::CaptionLabel(this);
    _lbl_opacity_value->setObjectName(QStringLiteral("wm_opacity_value"));
    // As wide as the widest value, so the slider keeps its length while it moves.
    _lbl_opacity_value->setMinimumWidth(_lbl_opacity_value->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    _lbl_opacity_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add_labelled(QStringLiteral("wm_opacity"), _slider_opacity, _lbl_opacity_value);

    _preview = new WatermarkPreview(this);
    _preview->setObjectName(QStringLiteral("wm_preview"));
    layout->addWidget(_preview);

    // The stretch keeps the OK button at the bottom when the dialog is taller than its contents.
    layout->addStretch();
    _btn_ok = new fluent::PrimaryPushButton(this);
    _btn_ok->setObjectName(QStringLiteral("ok"));
    connect(_btn_ok, &QPushButton::clicked, this, &WatermarkDialog::_save_and_close);
    layout->addWidget(_btn_ok);
    // The texts are applied last, after _btn_ok and _preview exist, since _apply_texts uses both.
    _apply_texts();
}

void WatermarkDialog::retranslate(Translator t)
{
    _t = std::move(t);
    _apply_texts();
}

void WatermarkDialog::_apply_texts()
{
    setWindowTitle(_t(QStringLiteral("watermark_settings"), {}));
    for (const Caption &caption : qAsConst(_captions)) {
        const QString text = _t(caption.key, {});
        caption.label->setText(text);
        caption.control->setAccessibleName(without_colon(text));
    }
    _btn_ok->setText(_t(QStringLiteral("ok"), {}));
    _preview->setAccessibleName(_t(QStringLiteral("wm_preview"), {}));
}

void WatermarkDialog::_load_settings()
{
    _inp_text->setText(SettingsStore::text(SettingKey::WmText));
    // A family that is not offered shows the first entry, which the next save then stores.
    _cb_font->setCurrentIndex(qMax(0, WM_FONT_FAMILIES.indexOf(SettingsStore::text(SettingKey::WmFont))));
    _spin_size->setValue(SettingsStore::integer(SettingKey::WmSize));
    // The store holds opacity as a fraction; for example, 0.375 becomes 37.5 and rounds to 38 on
    // the slider.
    _slider_opacity->setValue(qRound(SettingsStore::fraction(SettingKey::WmOpacity) * 100.0));
}

void WatermarkDialog::_save_settings()
{
    // Every handle writes its change when it goes; the last one is flushed explicitly too.
    SettingsStore::set_text(SettingKey::WmFont, _cb_font->currentText());
    SettingsStore::set_integer(SettingKey::WmSize, _spin_size->value());
    SettingsStore::set_fraction(SettingKey::WmOpacity, _slider_opacity->value() / 100.0);
    SettingsStore::set_text(SettingKey::WmText, _inp_text->text(), Flush::Now);
}

void WatermarkDialog::_save_and_close()
{
    // OK saves once more before accepting, even though each change has already been written.
    _save_settings();
    accept();
}

}  // namespace velmora
