#pragma once

#include "engine/jobs/jobrecords.h"
#include "engine/jobs/presets.h"
#include "rows/optionsfields.h"
#include "rows/optionsprobe.h"
#include "rows/presetview.h"
#include "translations/translations.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QColor;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmora {

class CheckedLineEdit;
class OptionsMediaInfo;

namespace fluent {
class BodyLabel;
class ComboBox;
class LineEdit;
class Slider;
}  // namespace fluent

// Edits the conversion options of one file: what a probe of the file found, then only the
// fields that suit its media kind and target. OK writes the fields into the row's FileItem;
// closing any other way leaves the item as it was.
//
// The probe runs in the background (OptionsProbe): the dialog opens at once and fills in the
// media information and the stream lists when the probe answers; until then, and when it
// fails or passes its limit, the stream lists are not offered and OK keeps the item's streams.
// A preset that fits the file's kind fills the fields, its target included (a target that asks
// for other fields brings them); "Save as preset…" stores the target and the fields as shown.
// The frame rate and trim times are checked as they are typed (optionschecks.h): a field FFmpeg
// would refuse is marked with the reason, and OK stays disabled until every field is usable.
// User-interface thread only. The item and the probe pool must outlive the dialog.
class OptionsDialog final : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(FileItem &item, Translator t, ProbePool &probes, QWidget *parent,
                  const OptionsProbe::Setup &probe = {});

    // The field keys built, as in _widgets ("bitrate", "audio_stream_cb", ...).
    QStringList field_keys() const { return _widgets.keys(); }
    QWidget *field(const QString &key) const { return _widgets.value(key); }
    bool probe_pending() const;

    // A language switch while the dialog is open: the title, the buttons, the preset chooser
    // and the reasons of the marked fields follow it.
    void retranslate(Translator t);

    // The steps after the pickers, which are modal and so stay out of the tests' way: an
    // invalid colour or an empty path (a cancelled picker) changes nothing.
    void apply_color(const QColor &color);
    void apply_background_path(const QString &path);

    // The presets the chooser offers, by their stored names: those that fit the file's kind.
    QStringList offered_presets() const;
    // Fills the fields from the preset, which must fit the file's kind; false, changing
    // nothing, when it does not or holds a value no field takes. OK then stores its target too.
    bool choose_preset(const Preset &preset);
    // The target OK stores: the item's, or the chosen preset's.
    QString target() const;
    // The step after the name is asked: refuses, with the reason in a bar, an empty name or a
    // built-in preset's; asks before replacing one of the user's own presets.
    bool save_as_preset(const QString &name);
    // Asks a yes-or-no question (title, text): a message box, unless tests answer it.
    using Question = PresetQuestion;
    void set_question(Question question) { _question = std::move(question); }

signals:
    // The media information and any stream lists are in place (also after a failed probe).
    void media_info_shown();
    // OK stored a target other than the item had (a preset's).
    void target_changed();

private:
    QString _text(const QString &key) const;
    // The label's text without its closing colon, as the name of the control it stands for.
    QString _control_name(const QString &key) const;

    void _build_ui();
    // The fields, made from _draft for the current target; made anew when a preset is chosen.
    void _build_body();
    void _build_preset_chooser(QVBoxLayout *layout);
    void _fill_preset_chooser(const QVector<Preset> &presets);
    // Tab goes from the chooser through the fields to the buttons, however late a field came.
    void _order_focus();
    void _build_audio_video(QVBoxLayout *layout);
    void _build_choices(QVBoxLayout *layout);
    void _build_audio_background(QVBoxLayout *layout);
    QWidget *_add_list(QVBoxLayout *layout, const QString &key, const QString &label_key, const QStringList &entries,
                       const QString &current);

    void _show_media_info(const MediaInfo &info);
    void _build_streams(const MediaInfo::Streams &streams);
    void _update_bg_row();
    void _check_typed_fields();

    void _pick_color();
    void _browse_bg();
    void _ask_preset_name();
    // The controls' values into `target`, through the item's field table.
    void _write_fields(FileItem &target) const;
    void _save_and_close();

    FileItem &_item;
    // What the fields show: the item's values, then a chosen preset's; OK copies it to _item.
    FileItem _draft;
    Question _question;
    Translator _t;
    QString _ext;
    QString _fmt;
    OptionsFields _fields;
    QPushButton *_btn_ok = nullptr;
    QPushButton *_btn_save_preset = nullptr;
    fluent::ComboBox *_preset_combo = nullptr;
    QVBoxLayout *_body_layout = nullptr;
    QWidget *_body = nullptr;

    QHash<QString, QWidget *> _widgets;
    fluent::Slider *_vol_slider = nullptr;
    CheckedLineEdit *_fps_inp = nullptr;
    CheckedLineEdit *_start_inp = nullptr;
    CheckedLineEdit *_end_inp = nullptr;
    fluent::LineEdit *_bg_path = nullptr;

    OptionsMediaInfo *_media_info = nullptr;
    QWidget *_streams_box = nullptr;
    fluent::BodyLabel *_lbl_no_options = nullptr;
    std::optional<MediaInfo::Streams> _streams;  // once the probe found any

    OptionsProbe *_probe = nullptr;
};

}  // namespace velmora
