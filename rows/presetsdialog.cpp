/*
 * Manages the stored presets in one list. Each row shows a display name and keeps the stored name
 * and a built-in flag in item roles. Rename and Delete are enabled only while one of the user's
 * own rows is chosen. The buttons and item activation go through _ask_rename() and _ask_delete(),
 * which collect a new name or a yes and then call rename() or remove(). Those change the store,
 * rebuild the list from it with _reload() and emit presets_changed(). On failure, a bar shows the
 * reason and the list is left as it was.
 */
#include "rows/presetsdialog.h"

#include "engine/jobs/presets.h"
#include "fluent/infobar.h"
#include "fluent/primarypushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/theme.h"
#include "fluent/titlelabel.h"
#include "rows/presetnamedialog.h"
#include "rows/presetview.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int LIST_DIALOG_WIDTH = 540;
constexpr int LIST_HEIGHT = 220;
// Item roles: the stored name, which can differ from the shown text, and whether the preset is
// built in.
constexpr int NAME_ROLE = Qt::UserRole;
constexpr int BUILT_IN_ROLE = Qt::UserRole + 1;

}  // namespace

PresetsDialog::PresetsDialog(Translator t, QWidget *parent)
    : OverlayDialog(t(QStringLiteral("manage_presets"), {}), parent)
    , _t(std::move(t))
    , _list(new QListWidget(this))
    , _rename(new fluent::PushButton(_t(QStringLiteral("rename_preset"), {}), this))
    , _delete(new fluent::PushButton(_t(QStringLiteral("delete_preset"), {}), this))
    , _close(new fluent::PrimaryPushButton(_t(QStringLiteral("close"), {}), this))
{
    // set_question() can replace this default.
    _question = message_box_question(this);

    bodyLayout()->addWidget(new fluent::TitleLabel(windowTitle(), this));
    _list->setObjectName(QStringLiteral("preset_list"));
    _list->setAccessibleName(_t(QStringLiteral("menu_presets"), {}));
    _list->setFixedHeight(LIST_HEIGHT);
    // A long name is cut at its end, never scrolled sideways; its tooltip holds it whole.
    _list->setTextElideMode(Qt::ElideRight);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _style_list();
    bodyLayout()->addWidget(_list);

    _rename->setObjectName(QStringLiteral("rename_preset"));
    _delete->setObjectName(QStringLiteral("delete_preset"));
    _close->setObjectName(QStringLiteral("close"));
    footerLayout()->addWidget(_rename, 1);
    footerLayout()->addWidget(_delete, 1);
    footerLayout()->addWidget(_close, 1);
    setFixedWidth(LIST_DIALOG_WIDTH + 2 * SHADOW_MARGIN);
    setAccessibleName(windowTitle());

    connect(_list, &QListWidget::currentRowChanged, this, &PresetsDialog::_update_buttons);
    connect(_list, &QListWidget::itemActivated, this, &PresetsDialog::_ask_rename);
    connect(_rename, &QAbstractButton::clicked, this, &PresetsDialog::_ask_rename);
    connect(_delete, &QAbstractButton::clicked, this, &PresetsDialog::_ask_delete);
    connect(_close, &QAbstractButton::clicked, this, &QDialog::accept);
    // The list's colours are set as style-sheet text, so they are rebuilt on each theme change.
    connect(&fluent::Theme::instance(), &fluent::Theme::changed, this, &PresetsDialog::_style_list);

    // Read once and shared by the list and the search below, so both see the same entries.
    const QVector<Preset> presets = presets_with_warning(this, _t);
    _reload({}, presets);
    // The first of the user's own, when there is one: the entries that can be changed.
    const auto own =
        std::find_if(presets.begin(), presets.end(), [](const Preset &preset) { return !preset.built_in; });
    if (own != presets.end()) {
        choose(own->name);
    }
    _list->setFocus();
}

void PresetsDialog::_style_list()
{
    const fluent::ColorTokens &t = fluent::tokens();
    // Colours are written as #AARRGGBB so translucent tokens keep their alpha; %2 is used twice so
    // a selected row keeps the body text colour.
    _list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3;"
                                        " border-radius: 6px; padding: 4px; outline: none; }"
                                        "QListWidget::item { padding: 6px 8px; border-radius: 4px; }"
                                        "QListWidget::item:hover { background: %4; }"
                                        "QListWidget::item:selected { background: %5; color: %2; }")
                             .arg(t.inputFill.name(QColor::HexArgb), t.text.name(QColor::HexArgb),
                                  t.controlStroke.name(QColor::HexArgb), t.subtleFillHover.name(QColor::HexArgb),
                                  t.subtleFillPressed.name(QColor::HexArgb)));
}

void PresetsDialog::_reload(const QString &chosen, const QVector<Preset> &presets)
{
    _list->clear();
    for (const Preset &preset : presets) {
        const QString shown = preset_display_name(preset, _t);
        auto *item = new QListWidgetItem(
            preset.built_in ? _t(QStringLiteral("preset_built_in_entry"), {{QStringLiteral("name"), shown}}) : shown,
            _list);
        item->setData(NAME_ROLE, preset.name);
        item->setData(BUILT_IN_ROLE, preset.built_in);
        item->setToolTip(item->text());
    }
    choose(chosen);
    // Called directly because choose() may leave the current row as it was, which fires no
    // currentRowChanged even though the items are new.
    _update_buttons();
}

QPushButton *PresetsDialog::rename_button() const
{
    return _rename;
}

QPushButton *PresetsDialog::delete_button() const
{
    return _delete;
}

QStringList PresetsDialog::listed_names() const
{
    QStringList names;
    for (int row = 0; row < _list->count(); ++row) {
        names << _list->item(row)->data(NAME_ROLE).toString();
    }
    return names;
}

QString PresetsDialog::chosen_name() const
{
    const QListWidgetItem *item = _list->currentItem();
    return item == nullptr ? QString() : item->data(NAME_ROLE).toString();
}

void PresetsDialog::choose(const QString &name)
{
    // indexOf gives -1 for a name that is not listed, which clears the choice.
    const int row = static_cast<int>(listed_names().indexOf(name));
    _list->setCurrentRow(row);
}

void PresetsDialog::_update_buttons()
{
    const QListWidgetItem *item = _list->currentItem();
    // Rename and Delete are on only for the user's own presets, and off for built-in ones or when
    // nothing is chosen.
    const bool own = item != nullptr && !item->data(BUILT_IN_ROLE).toBool();
    _rename->setEnabled(own);
    _delete->setEnabled(own);
}

void PresetsDialog::_ask_rename()
{
    const QString name = chosen_name();
    // The enabled check stops activating a built-in row, e.g. with Enter, from opening the rename
    // dialog.
    if (name.isEmpty() || !_rename->isEnabled()) {
        return;
    }
    const Translator t = _t;
    PresetNameDialog dialog(
        _t(QStringLiteral("rename_preset"), {}).remove(QChar(0x2026)).remove(QStringLiteral("...")).trimmed(), name,
        [t, name](const QString &wanted) { return preset_name_problem(wanted, t, TakenNames::Refused, name); }, _t,
        this);
    if (dialog.exec() == QDialog::Accepted) {
        // rename() repeats the checks itself, since it is also called directly.
        rename(name, dialog.name());
    }
}

void PresetsDialog::_ask_delete()
{
    const QString name = chosen_name();
    if (name.isEmpty() || !_delete->isEnabled()) {
        return;
    }
    const QString title = _t(QStringLiteral("delete_preset"), {});
    const QString text = _t(QStringLiteral("preset_delete_question"), {{QStringLiteral("name"), name}});
    // With no question set, nothing is deleted.
    if (_question && _question(title, text)) {
        remove(name);
    }
}

void PresetsDialog::_refuse(const QString &reason)
{
    fluent::InfoBar::error(_t(QStringLiteral("error_title"), {}), reason, this);
}

bool PresetsDialog::rename(const QString &name, const QString &new_name)
{
    const std::optional<Preset> preset = find_preset(name);
    // A built-in preset is refused with its own message before any name check.
    const QString problem = preset && preset->built_in ? _t(QStringLiteral("preset_name_built_in"), {})
                                                       : preset_name_problem(new_name, _t, TakenNames::Refused, name);
    QString error;
    if (!preset || !problem.isEmpty() || !rename_preset(name, new_name, &error)) {
        // A name problem is reported ahead of the store's error; the store is asked only when the
        // preset exists and the name passed.
        _refuse(problem.isEmpty() ? error : problem);
        return false;
    }
    // The list is rebuilt from the store and chooses the preset by its trimmed new name.
    _reload(new_name.trimmed());
    emit presets_changed();
    return true;
}

bool PresetsDialog::remove(const QString &name)
{
    QString error;
    if (!delete_preset(name, &error)) {
        _refuse(error);
        return false;
    }
    // The old row is kept so the choice stays in place: with rows 0 to 2, deleting row 1 chooses
    // the entry that followed it, now row 1, and deleting row 2 chooses row 1; an emptied list
    // chooses nothing.
    const int row = _list->currentRow();
    _reload({});
    _list->setCurrentRow(qMin(row, _list->count() - 1));
    emit presets_changed();
    return true;
}

}  // namespace velmora
