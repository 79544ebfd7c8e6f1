#pragma once

#include "app/runchoices.h"
#include "app/services.h"
#include "engine/jobs/mode.h"
#include "platform/taskbarprogress.h"
#include "translations/translations.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QSystemTrayIcon;
class QWidget;

namespace velmora {

class FileRow;
struct RunState;

// The run's overall progress for the taskbar: the average, rounded down, of the progress
// bars shown (rows being converted, waiting ones at 0, none hidden by the search); none
// when no bar shows.
std::optional<int> overall_progress(const QList<FileRow *> &rows);

// The folder a run's results went to: the output folder when given as an absolute path,
// otherwise (none, or a relative one, which lies inside each input's folder) the folder of the
// first result (the video part of a split's "video||audio"). Empty when there is no result.
QString result_folder(const QString &output_dir, const QStringList &converted_paths);

// What the end of a run says, on the info bar and in the tray's balloon: a success when every
// job succeeded; when none failed but some were cancelled, an information naming how many
// were done and cancelled; when any failed, an error naming how many failed (and were
// cancelled). Counts are worded in the translator's plural forms. When the run's compressions
// took bytes off their files (saved_bytes above 0), both texts also say how much.
struct RunNotice
{
    enum class Kind { Success, Information, Error };
    Kind kind = Kind::Success;
    QString title;
    QString text;
    QString balloon;
    int duration_ms = 3000;
};
RunNotice run_notice(int done, int failed, int cancelled, const Translator &t, qint64 saved_bytes = 0);

// The end of a run, once the last active job has reported and the interface is unlocked:
// caption, taskbar reset, tray balloon, info bar, sound, the finish action, and then the
// ZIP step when the run asked for it. Never blocks the user-interface thread: the power
// actions and the shut-down notice report back later, and another run may have started by
// then, so the ZIP step is handed this run's outputs and output folder as they were at its end.
// It reads no widget: the window hands it the page's choices as they stand when the run ends.
class Completion final : public QObject
{
    Q_OBJECT

public:
    // Sets the main action's caption.
    using CaptionSetter = std::function<void(const QString &caption)>;

    // window: where info bars and the shut-down notice go. The taskbar, the sound, the file
    // manager and the power control go to the services, which outlive this object.
    Completion(QWidget *window, QSystemTrayIcon *tray, Translator t, const WindowServices &services,
               CaptionSetter set_caption, QObject *parent);

    // A run that asks for its outputs zipped hands them over here: the live state's converted
    // paths are emptied and its zip flag cleared, as they belong to the ZIP step from now on.
    // choices: the output folder and the finish action as they are at the end of the run.
    void run(Mode mode, RunState &state, const RunChoices &choices);

signals:
    // The finish action is over and the run wants its outputs zipped: the output folder and
    // the converted results of that run.
    void zip_requested(const QString &output_dir, const QStringList &converted_results);
    // The "Retry failed" button of a notice that counted failures was pressed.
    void retry_failed_requested();

private:
    void _notify(const RunState &state);
    void _finish_action(FinishAction action, const QString &output_dir, const QStringList &converted_results,
                        const std::function<void()> &then);
    QString _text(const char *key, const TextValues &values = {}) const;

    QWidget *_window;
    QSystemTrayIcon *_tray;
    Translator _t;
    const WindowServices _services;
    CaptionSetter _set_caption;
};

}  // namespace velmora
