#pragma once

#include "translations/translations.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace velmora {

namespace fluent {
class ComboBox;
class LineEdit;
class Slider;
class SpinBox;
}  // namespace fluent

class WatermarkPreview;

// The families offered for a join's watermark, in list order; not the installed fonts (the
// join looks the name up and falls back on its own).
extern const QStringList WM_FONT_FAMILIES;

// Edits how a join's watermark looks: text, font family, size and opacity, with the opacity's
// value beside its slider and a preview of the text on a video frame. Every change is written
// to the settings store at once (all four keys, flushed), so there is nothing to apply or
// cancel; opening and closing write nothing. User-interface thread only.
class WatermarkDialog final : public QDialog
{
    Q_OBJECT

public:
    WatermarkDialog(Translator t, QWidget *parent);

    // A language switch while the dialog is open: title, labels and OK follow it.
    void retranslate(Translator t);

signals:
    // The text field changed and the new text is already stored; the join bar's own field
    // can show it without writing it again.
    void wm_text_changed(const QString &text);

private:
    void _build_ui();
    void _load_settings();
    void _save_settings();
    void _save_and_close();
    void _apply_texts();
    void _show_preview();

    Translator _t;
    fluent::LineEdit *_inp_text = nullptr;
    fluent::ComboBox *_cb_font = nullptr;
    fluent::SpinBox *_spin_size = nullptr;
    fluent::Slider *_slider_opacity = nullptr;
    QLabel *_lbl_opacity_value = nullptr;
    WatermarkPreview *_preview = nullptr;
    QPushButton *_btn_ok = nullptr;
    struct Caption
    {
        QString key;
        QLabel *label;
        QWidget *control;
    };
    // Each label with its catalogue key and the control it names.
    QList<Caption> _captions;
};

}  // namespace velmora
