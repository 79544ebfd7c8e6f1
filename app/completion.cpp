/*
 * Ends a run once its last job reports, and provides the helpers it relies on: the overall
 * progress average, the folder the results went to, and the wording of the end notice.
 * Completion::run first copies the run's outputs and takes them out of the live state when a ZIP
 * is due. It then resets the caption and taskbar, shows the tray balloon and info bar, plays the
 * sound and starts the finish action. Each branch of _finish_action ends by calling the handed
 * continuation; for sleep and shut-down this happens once the power request reports back. That
 * continuation emits zip_requested only when the run asked for a ZIP and the object still exists.
 */
#include "app/completion.h"

#include "app/mainpage.h"
#include "app/runstate.h"
#include "engine/jobs/sizechange.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "fluent/pushbutton.h"
#include "platform/filemanager.h"
#include "platform/power.h"
#include "rows/filerow.h"
#include "settingsstore/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSystemTrayIcon>

namespace velmora {

// Integer division rounds down; for example, bars at 40, 0 and 75 give 115 / 3 = 38.
std::optional<int> overall_progress(const QList<FileRow *> &rows)
{
    int sum = 0;
    int bars = 0;
    for (const FileRow *row : rows) {
        if (row->progress_visible() && !row->filtered_out()) {
            sum += row->progress_value();
            ++bars;
        }
    }
    if (bars == 0) {
        return std::nullopt;
    }
    return sum / bars;
}

QString result_folder(const QString &output_dir, const QStringList &converted_paths)
{
    // Trimmed first, so an all-space folder counts as no folder and the first result decides.
    const QString folder = output_dir.trimmed();
    // A relative folder lies inside each input's folder, as the jobs made it, not in the
    // program's working folder: the first result shows where.
    if (!folder.isEmpty() && QDir::isAbsolutePath(QDir::fromNativeSeparators(folder))) {
        return folder;
    }
    if (converted_paths.isEmpty()) {
        return {};
    }
    // A split's result holds both paths joined by "||", and the video part comes first; for
    // example, "out/a.mp4||out/a.m4a" gives "out/a.mp4", whose folder is "out".
    const QString first = converted_paths.constFirst().split(QStringLiteral("||")).constFirst();
    return first.isEmpty() ? QString() : QFileInfo(first).absolutePath();
}

RunNotice run_notice(int done, int failed, int cancelled, const Translator &t, qint64 saved_bytes)
{
    // The count goes to the translator as "n", so it can choose the plural form.
    const auto count = [&t](const char *key, int n) { return t(QString::fromLatin1(key), {{QStringLiteral("n"), n}}); };
    const QString saved = saved_bytes > 0
        ? t(QStringLiteral("saved_size"), {{QStringLiteral("size"), short_size_text(saved_bytes)}})
        : QString();
    const auto with_saved = [&saved](const QString &text) {
        return saved.isEmpty() ? text : text + QLatin1Char(' ') + saved;
    };
    RunNotice notice;
    // A run with no failures and no cancels is a success even when done is 0.
    if (failed == 0 && cancelled == 0) {
        notice.title = t(QStringLiteral("finished"), {});
        notice.text = with_saved(t(QStringLiteral("all_tasks_done"), {}));
        notice.balloon = with_saved(t(QStringLiteral("all_tasks_finished"), {}));
        return notice;
    }
    QStringList parts;
    // Once anything failed, the done count is left out and the failures are named instead.
    if (failed > 0) {
        parts << count("tasks_failed", failed);
    } else if (done > 0) {
        parts << count("tasks_done", done);
    }
    if (cancelled > 0) {
        parts << count("tasks_cancelled", cancelled);
    }
    // For example, 3 done and 1 cancelled, with nothing failed, reads as the done and cancelled
    // texts joined by a comma, a final period, and then the saved size when there is one.
    const QString summary = with_saved(parts.join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (failed == 0) {
        notice.kind = RunNotice::Kind::Information;
        notice.title = t(QStringLiteral("finished"), {});
        notice.text = summary;
        notice.balloon = summary;
        return notice;
    }
    notice.kind = RunNotice::Kind::Error;
    notice.title = t(QStringLiteral("error_title"), {});
    notice.text = summary + QLatin1Char(' ') + t(QStringLiteral("check_logs"), {});
    notice.balloon = with_saved(t(QStringLiteral("tasks_finished_with_errors"), {}));
    // An error notice stays 5000 ms instead of the default 3000.
    notice.duration_ms = 5000;
    return notice;
}

Completion::Completion(QWidget *window, QSystemTrayIcon *tray, Translator t, const WindowServices &services,
                       CaptionSetter set_caption, QObject *parent)
    : QObject(parent)
    , _window(window)
    , _tray(tray)
    , _t(std::move(t))
    , _services(services)
    , _set_caption(std::move(set_caption))
{
}

QString Completion::_text(const char *key, const TextValues &values) const
{
    return _t(QString::fromLatin1(key), values);
}

void Completion::run(Mode mode, RunState &state, const RunChoices &choices)
{
    // Taken now: a sleep or the shut-down notice may last long, and a run started meanwhile
    // fills the live state with outputs of its own.
    const QString output_dir = choices.output_dir;
    const QStringList results = state._converted_paths;
    // A ZIP is due only when the run asked for one and produced results. The live state is cleared
    // so that a run started during the finish action neither zips again nor mixes its outputs into
    // these.
    const bool zip = state._zip_after && !results.isEmpty();
    if (zip) {
        state._zip_after = false;
        state._converted_paths.clear();
    }
    _set_caption(_t(action_caption_key(mode), {}));
    // Zero of 100 with no progress clears the window's taskbar bar.
    _services.effects.taskbar(_window->winId(), 0, 100, TaskbarState::NoProgress);
    _notify(state);
    if (SettingsStore::flag(SettingKey::PlaySound)) {
        _services.effects.sound();
    }
    // The continuation may run after a sleep or a shut-down notice, so a destroyed Completion must
    // not emit.
    const QPointer<Completion> self(this);
    _finish_action(choices.finish, output_dir, results, [self, zip, output_dir, results] {
        if (self && zip) {
            emit self->zip_requested(output_dir, results);
        }
    });
}

void Completion::_notify(const RunState &state)
{
    const RunNotice notice =
        run_notice(state._done_count, state._fail_count, state._cancel_count, _t, state._saved_bytes);
    _tray->showMessage(QStringLiteral("Velmora"), notice.balloon, QSystemTrayIcon::Information, 3000);
    switch (notice.kind) {
    case RunNotice::Kind::Success:
        fluent::InfoBar::success(notice.title, notice.text, _window, notice.duration_ms);
        break;
    case RunNotice::Kind::Information:
        fluent::InfoBar::info(notice.title, notice.text, _window, notice.duration_ms);
        break;
    case RunNotice::Kind::Error: {
        fluent::InfoBar *bar = fluent::InfoBar::error(notice.title, notice.text, _window, notice.duration_ms);
        // The retry button dismisses its own bar before asking for the retry.
        connect(bar->addButton(_text("retry_failed")), &QAbstractButton::clicked, this, [this, bar] {
            bar->dismiss();
            emit retry_failed_requested();
        });
        break;
    }
    }
}

void Completion::_finish_action(FinishAction finish, const QString &output_dir, const QStringList &converted_results,
                                const std::function<void()> &then)
{
    if (finish == FinishAction::OpenFolder) {
        const QString folder = result_folder(output_dir, converted_results);
        // A folder that does not exist is not opened, but the continuation still runs.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            // Kept until closed: the user may need the time to note where the files are.
            const QPointer<QWidget> window(_window);
            const QString title = _text("open_folder_failed");
            const Translator t = _t;
            // The callback gets the folder that could not be opened and shows it in native
            // separators. The window is checked because the report may come after it is gone.
            open_folder(_services.file_manager, folder, this, [window, title, t](const QString &where) {
                if (window) {
                    fluent::InfoBar::warning(
                        title,
                        t(QStringLiteral("files_are_in"), {{QStringLiteral("path"), QDir::toNativeSeparators(where)}}),
                        window, -1);
                }
            });
        }
        then();
        return;
    }
    // Every other finish action does nothing of its own, so the ZIP step follows at once.
    if (finish != FinishAction::Sleep && finish != FinishAction::ShutDown) {
        then();
        return;
    }
    const PowerAction action = finish == FinishAction::Sleep ? PowerAction::Sleep : PowerAction::ShutDown;
    const QPointer<QWidget> window(_window);
    const QString title = _text("auto_shutdown");
    const QString error_title = _text("error_title");
    // Captures only values and a guarded window, since the power service reports back later.
    const auto done = [action, window, title, error_title, then](bool ok, const QString &error) {
        if (!ok) {
            if (window) {
                fluent::InfoBar::error(error_title, error, window, 5000);
            }
            then();
            return;
        }
        // After a successful sleep the ZIP step runs on wake-up. A shut-down with no window left
        // has nowhere to show its notice, so it proceeds as well.
        if (action == PowerAction::Sleep || !window) {
            then();
            return;
        }
        // The notice stays until read; the ZIP step waits for it, as it waits for sleep.
        auto *notice = new fluent::MessageBox(title, shutdown_notice_text(), window);
        notice->setCancelButtonHidden(true);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        // The notice has no cancel button; whichever way it closes, the continuation runs once.
        QObject::connect(notice, &QDialog::finished, notice, [then] { then(); });
        notice->open();
    };
    _services.power.request(action, this, done);
}

}  // namespace velmora
