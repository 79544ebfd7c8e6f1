#pragma once

#include "engine/jobs/presets.h"
#include "translations/translations.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QWidget;

namespace velmora {

class FileList;
class FileRow;

// The menu bar's presets: apply one to the selected row or to every row of its kind, and the
// dialog that renames and deletes the user's own. The selected row is the one that holds the
// keyboard focus, or held it last. A row with a job waiting or running keeps its options, as
// the job was planned with them. User-interface thread only.
class PresetActions final : public QObject
{
    Q_OBJECT

public:
    // The list and the window must outlive the actions; `t` follows the window's language.
    PresetActions(FileList &list, QWidget *window, Translator t, QObject *parent);

    // The menu's entries, read afresh from the store (a warning bar when some are damaged).
    void fill_menu(QMenu *menu);

    FileRow *selected_row() const;

    // Apply `preset` and tell the user how it went. False when the row is gone, busy or of
    // another kind; the count of rows changed.
    bool apply_to_row(const Preset &preset, FileRow *row);
    int apply_to_kind(const Preset &preset);

    void open_manager();

private:
    bool _apply(const Preset &preset, FileRow *row);
    void _applied(const Preset &preset, int rows);

    FileList &_list;
    QWidget *_window;
    Translator _t;
    QPointer<FileRow> _selected;
};

}  // namespace velmora
