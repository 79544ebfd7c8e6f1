#pragma once

#include "rows/presetview.h"
#include "translations/translations.h"

#include "fluent/overlaydialog.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace velmora {

namespace fluent {
class PrimaryPushButton;
class PushButton;
}  // namespace fluent

// Lists every preset, the built-in ones marked as such, and renames or deletes the user's
// own; the built-in ones cannot be chosen for either. Changes are stored at once, so Close
// only closes. Stored presets that cannot be read are left out, with a warning bar.
// User-interface thread only.
class PresetsDialog final : public fluent::OverlayDialog
{
    Q_OBJECT

public:
    // Asks a yes-or-no question (title, text) before a preset is deleted: a message box, unless
    // tests answer it.
    using Question = PresetQuestion;

    PresetsDialog(Translator t, QWidget *parent);

    QListWidget *list() const { return _list; }
    QPushButton *rename_button() const;
    QPushButton *delete_button() const;
    void set_question(Question question) { _question = std::move(question); }

    // The preset names as stored, in list order.
    QStringList listed_names() const;
    // The stored name of the chosen entry; empty when none is chosen.
    QString chosen_name() const;
    void choose(const QString &name);

    // What follows the name dialog and the question: false, with the reason in a bar, when the
    // preset is built-in or gone or the new name is not free.
    bool rename(const QString &name, const QString &new_name);
    bool remove(const QString &name);

signals:
    // A preset was renamed or deleted.
    void presets_changed();

private:
    // Lists `presets` (by default, as stored now) and selects `chosen`.
    void _reload(const QString &chosen, const QVector<Preset> &presets = all_presets());
    void _update_buttons();
    void _ask_rename();
    void _ask_delete();
    void _style_list();
    void _refuse(const QString &reason);

    Translator _t;
    Question _question;
    QListWidget *_list;
    fluent::PushButton *_rename;
    fluent::PushButton *_delete;
    fluent::PrimaryPushButton *_close;
};

}  // namespace velmora
