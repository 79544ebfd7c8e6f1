#pragma once

#include "engine/jobs/presets.h"
#include "translations/translations.h"

#include <QVector>

#include <functional>

class QWidget;

// How the window shows and names presets.
namespace velmora {

// How a preset is shown: a built-in one by its name in the user's language, the user's own by
// the name they gave it.
QString preset_display_name(const Preset &preset, const Translator &t);

// Why `name` cannot be given to a preset, in the user's language, or empty when it can. A
// built-in preset's name, stored or shown, is never free; `taken` also counts the names of
// the user's presets other than `own` (the one being renamed).
enum class TakenNames { Allowed, Refused };
QString preset_name_problem(const QString &name, const Translator &t, TakenNames taken, const QString &own = {});

// all_presets(), and when stored presets had to be skipped, a warning bar over `warn_over`
// (their reasons go to the log). The readable ones are all there either way.
QVector<Preset> presets_with_warning(QWidget *warn_over, const Translator &t);

// A yes/no question about presets (replace, delete): true for yes. Dialogs ask through one so
// that tests can answer without a modal loop.
using PresetQuestion = std::function<bool(const QString &title, const QString &text)>;

// Asks with the kit's message box over `parent`.
PresetQuestion message_box_question(QWidget *parent);

}  // namespace velmora
