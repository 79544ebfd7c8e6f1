#include "app/completion.h"

#include "app/mainpage.h"
#include "app/runstate.h"
#include "fluent/infobar.h"
#include "fluent/messagebox.h"
#include "platform/filemanager.h"
#include "platform/notificationsound.h"
#include "platform/power.h"
#include "rows/filerow.h"
#include "settings/core/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSystemTrayIcon>

namespace velmora {

DesktopEffects DesktopEffects::system()
{
    DesktopEffects effects;
    effects.taskbar = [](quintptr window, int value, int total, TaskbarState state) {
        set_taskbar_progress(window, value, total, state);
    };
    effects.sound = [] { platform::play_notification_sound(); };
    return effects;
}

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
    const QString folder = output_dir.trimmed();
    if (!folder.isEmpty()) {
        return folder;
    }
    if (converted_paths.isEmpty()) {
        return {};
    }
    const QString first = converted_paths.constFirst().split(QStringLiteral("||")).constFirst();
    return first.isEmpty() ? QString() : QFileInfo(first).absolutePath();
}

Completion::Completion(QWidget *window, QSystemTrayIcon *tray, Translator t, const DesktopEffects *effects,
                       CaptionSetter set_caption, QObject *parent)
    : QObject(parent)
    , _window(window)
    , _tray(tray)
    , _t(std::move(t))
    , _effects(effects)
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
    const bool zip = state._zip_after && !results.isEmpty();
    if (zip) {
        state._zip_after = false;
        state._converted_paths.clear();
    }
    _set_caption(_t(action_caption_key(mode), {}));
    _effects->taskbar(_window->winId(), 0, 100, TaskbarState::NoProgress);
    _notify(state._fail_count);
    if (SettingsStore::flag(SettingKey::PlaySound)) {
        _effects->sound();
    }
    const QPointer<Completion> self(this);
    _finish_action(choices.finish, output_dir, results, [self, zip, output_dir, results] {
        if (self && zip) {
            emit self->zip_requested(output_dir, results);
        }
    });
}

void Completion::_notify(int fail_count)
{
    const QString balloon = fail_count == 0 ? _text("all_tasks_finished") : _text("tasks_finished_with_errors");
    _tray->showMessage(QStringLiteral("Velmora"), balloon, QSystemTrayIcon::Information, 3000);
    if (fail_count == 0) {
        fluent::InfoBar::success(_text("finished"), _text("all_tasks_done"), _window, 3000);
    } else {
        fluent::InfoBar::error(_text("error_title"), _text("some_tasks_failed", {{QStringLiteral("n"), fail_count}}),
                               _window, 5000);
    }
}

void Completion::_finish_action(FinishAction finish, const QString &output_dir, const QStringList &converted_results,
                                const std::function<void()> &then)
{
    if (finish == FinishAction::OpenFolder) {
        const QString folder = result_folder(output_dir, converted_results);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            open_folder(folder);
        }
        then();
        return;
    }
    if (finish != FinishAction::Sleep && finish != FinishAction::ShutDown) {
        then();
        return;
    }
    const PowerAction action = finish == FinishAction::Sleep ? PowerAction::Sleep : PowerAction::ShutDown;
    const QPointer<QWidget> window(_window);
    const QString title = _text("auto_shutdown");
    const QString error_title = _text("error_title");
    request_power_action(action, this, [action, window, title, error_title, then](bool ok, const QString &error) {
        if (!ok) {
            if (window) {
                fluent::InfoBar::error(error_title, error, window, 5000);
            }
            then();
            return;
        }
        if (action == PowerAction::Sleep || !window) {
            then();
            return;
        }
        // The notice stays until read; the ZIP step waits for it, as it waits for sleep.
        auto *notice = new fluent::MessageBox(title, shutdown_notice_text(), window);
        notice->setCancelButtonHidden(true);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(notice, &QDialog::finished, notice, [then] { then(); });
        notice->open();
    });
}

}  // namespace velmora
