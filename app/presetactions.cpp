/*
 * Implements PresetActions. A focusChanged hook records the last focused FileRow, and fill_menu
 * rebuilds the presets menu as two submenus whose entries apply a preset to that row or to every
 * row. Both paths pass each row through _apply and then report through _applied, which shows a
 * success or warning bar. The manager dialog opens through a queued call.
 */
#include "app/presetactions.h"

#include "app/filelist.h"
#include "engine/jobs/mediakinds.h"
#include "fluent/icons.h"
#include "fluent/infobar.h"
#include "fluent/roundmenu.h"
#include "rows/filerow.h"
#include "rows/presetsdialog.h"
#include "rows/presetview.h"

#include <QApplication>
#include <QMenu>

namespace velmora {

PresetActions::PresetActions(FileList &list, QWidget *window, Translator t, QObject *parent)
    : QObject(parent)
    , _list(list)
    , _window(window)
    , _t(std::move(t))
{
    // Opening the menu takes the focus from the row, so the row is noted when it gets it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus moving to a widget that row_of does not map to a row, or to nothing, keeps the
        // previous selection.
        if (FileRow *row = now == nullptr ? nullptr : _list.row_of(now)) {
            _selected = row;
        }
    });
}

FileRow *PresetActions::selected_row() const
{
    return _selected;
}

void PresetActions::fill_menu(QMenu *menu)
{
    // Runs on every opening of the menu, so the old entries go first.
    menu->clear();
    const QVector<Preset> presets = presets_with_warning(_window, _t);
    FileRow *row = _selected;
    const QString row_ext = row == nullptr ? QString() : extension_of(row->item().path);

    auto *to_row = new fluent::RoundMenu(_t(QStringLiteral("apply_preset_row"), {}), menu);
    to_row->setObjectName(QStringLiteral("apply_preset_row"));
    auto *to_kind = new fluent::RoundMenu(_t(QStringLiteral("apply_preset_kind"), {}), menu);
    to_kind->setObjectName(QStringLiteral("apply_preset_kind"));
    for (const Preset &preset : presets) {
        const QString shown = preset_display_name(preset, _t);
        QAction *one = to_row->addAction(shown);
        one->setData(preset.name);
        // Disabled when there is no row or the preset does not fit the row's extension. Kind
        // entries stay enabled, and _apply filters each row instead.
        one->setEnabled(row != nullptr && preset_fits(preset, row_ext));
        // Reads `_selected` when triggered rather than `row`. If that row was deleted, the
        // QPointer is null, _apply fails, and the warning bar shows.
        connect(one, &QAction::triggered, this, [this, preset] { apply_to_row(preset, _selected); });
        QAction *all = to_kind->addAction(shown);
        all->setData(preset.name);
        connect(all, &QAction::triggered, this, [this, preset] { apply_to_kind(preset); });
    }
    QAction *row_entry = menu->addMenu(to_row);
    row_entry->setIcon(fluent::icon(fluent::FluentIcon::Accept));
    row_entry->setEnabled(row != nullptr);
    menu->addMenu(to_kind)->setIcon(fluent::icon(fluent::FluentIcon::Copy));
    menu->addSeparator();
    QAction *manage = menu->addAction(fluent::icon(fluent::FluentIcon::Edit),
                                      _t(QStringLiteral("manage_presets"), {}) + QChar(0x2026));
    manage->setObjectName(QStringLiteral("manage_presets"));
    // Queued: the dialog runs its own loop, which should not start inside the menu's.
    connect(manage, &QAction::triggered, this, &PresetActions::open_manager, Qt::QueuedConnection);
}

bool PresetActions::_apply(const Preset &preset, FileRow *row)
{
    // apply_preset runs only after the cheaper checks pass; the row's status and mode interface
    // are refreshed only on success.
    if (row == nullptr || row->state().job_pending() || !preset_fits(preset, extension_of(row->item().path))
        || !apply_preset(preset, row->item())) {
        return false;
    }
    row->reset_status();
    row->setup_mode_ui();
    return true;
}

void PresetActions::_applied(const Preset &preset, int rows)
{
    if (rows > 0) {
        fluent::InfoBar::success(
            _t(QStringLiteral("success_title"), {}),
            _t(QStringLiteral("preset_applied"), {{QStringLiteral("name"), preset_display_name(preset, _t)}}), _window);
    } else {
        fluent::InfoBar::warning(_t(QStringLiteral("warning"), {}), _t(QStringLiteral("preset_no_rows"), {}), _window);
    }
}

bool PresetActions::apply_to_row(const Preset &preset, FileRow *row)
{
    const bool applied = _apply(preset, row);
    _applied(preset, applied ? 1 : 0);
    return applied;
}

int PresetActions::apply_to_kind(const Preset &preset)
{
    // Files still waiting for their row are rows of their kind too.
    _list.flush_pending();
    // Counts the rows changed: of 5 rows where 2 fit and 1 of those has a job pending, the count
    // is 1.
    int applied = 0;
    for (FileRow *row : _list.rows()) {
        applied += _apply(preset, row) ? 1 : 0;
    }
    _applied(preset, applied);
    return applied;
}

void PresetActions::open_manager()
{
    // Modal: exec blocks until the dialog closes, and the dialog is destroyed on return.
    PresetsDialog dialog(_t, _window);
    dialog.exec();
}

}  // namespace velmora
