#pragma once

#include <QString>

namespace velmora {

// What the user chose for the end of a run; stored by its index, in this order.
enum class FinishAction { Nothing = 0, OpenFolder = 1, Sleep = 2, ShutDown = 3 };

// What a run reads from the main page, taken at the moment the run needs it (the output folder
// when it starts, the finish action when it ends), so the runner and the completion work on
// values and can be tested without a window.
struct RunChoices
{
    QString output_dir;  // the field's text, trimmed; empty: beside each input
    QString join_format = QStringLiteral("mp4");  // lower-case extension of a join's output
    QString watermark;  // trimmed; empty: no watermark
    FinishAction finish = FinishAction::Nothing;
};

}  // namespace velmora
