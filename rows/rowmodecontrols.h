#pragma once

#include "engine/jobs/mode.h"
#include "translations/translations.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace velmora {

struct FileItem;

namespace fluent {
class ComboBox;
class Slider;
}  // namespace fluent

// Which of a row's fixed buttons a mode shows, and the catalogue key of the action button.
struct ModeButtons
{
    bool action = true;
    bool options = true;
    bool move = false;
    QString action_key;  // empty when the action button is hidden
};
ModeButtons buttons_for_mode(Mode mode);

// Makes the item's fmt one of the targets offered for its file, its default when it is not
// (settings copied from a file of another kind), so what a list shows is what a run uses.
void keep_offered_target(FileItem &item);

// Whether split takes the file. A row in split mode whose file it refuses is marked at once
// and never runs. The engine's own split rule is to replace this stand-in, which uses the join's
// (the same rule: only video files can be split).
bool splits_file(const QString &path);

// The row's mode container: the controls of one mode (target list, quality slider or split
// lists), thrown away and built anew by rebuild(). A mode's controls exist only while that
// mode is active; the accessors give the current ones. User-interface thread only.
class RowModeControls final : public QWidget
{
    Q_OBJECT

public:
    explicit RowModeControls(QWidget *parent);

    // Builds the controls of mode. The item outlives the controls (the row destroys this
    // container before its item). In convert mode the list selects the item's fmt; when that
    // format is not offered for the file, the first entry is selected and stored in the item,
    // so the list always shows what a run will use.
    void rebuild(Mode mode, FileItem &item, const Translator &t);

    // Disables the mode's controls (a file the mode cannot take); a rebuild brings fresh,
    // enabled controls.
    void disable_controls();

    // The controls that take the keyboard focus, from left to right.
    QList<QWidget *> focus_controls() const;

    static constexpr int DEFAULT_QUALITY = 80;

    // DEFAULT_QUALITY when not in compress mode.
    int quality() const;
    void set_quality(int quality);
    // What the split lists start on, and what a row reports before it has them.
    static constexpr const char *DEFAULT_SPLIT_VIDEO_FORMAT = "mp4";
    static constexpr const char *DEFAULT_SPLIT_AUDIO_FORMAT = "mp3";

    // Lower case; the defaults above when not in split mode.
    QString split_video_format() const;
    QString split_audio_format() const;

private:
    void _clear();
    void _build_compress(const Translator &t);
    void _build_split(const Translator &t);
    void _build_convert(FileItem &item, const Translator &t);

    QHBoxLayout *_mode_lay;
    QPointer<fluent::ComboBox> _fmt_combo;
    QPointer<fluent::Slider> _qual_slider;
    QPointer<QLabel> _qual_val_lbl;
    QPointer<fluent::ComboBox> _split_v_combo;
    QPointer<fluent::ComboBox> _split_a_combo;
};

}  // namespace velmora
