/*
 * Handles the System section's three buttons. Two of them call the context-menu toggle
 * synchronously and show a success or error info bar over the window. The third starts an
 * FfmpegCheck owned by the window and shows the result once the check's finished signal arrives.
 */
#include "settings/settingssystemactions.h"

#include "engine/engine.h"
#include "fluent/infobar.h"
#include "settings/ffmpegcheck.h"

#include <QAbstractButton>
#include <QPointer>

namespace velmora {

namespace {

// Success notices stay 2000 ms and error notices 3000 ms.
constexpr int SUCCESS_MS = 2000;
constexpr int ERROR_MS = 3000;

}  // namespace

void on_ctx_clicked(QWidget *window, const Translator &t, const std::function<bool(bool)> &toggle_context_menu)
{
    // The toggle returns true on success; failure details are printed by the toggle itself, and
    // the notice only names the action.
    if (toggle_context_menu(true)) {
        fluent::InfoBar::success(t(QStringLiteral("success_title"), {}), QString(), window, SUCCESS_MS);
    } else {
        fluent::InfoBar::error(t(QStringLiteral("error_title"), {}), QStringLiteral("Registration failed."), window,
                               ERROR_MS);
    }
}

void on_ctx_rm_clicked(QWidget *window, const Translator &t, const std::function<bool(bool)> &toggle_context_menu)
{
    if (toggle_context_menu(false)) {
        fluent::InfoBar::success(t(QStringLiteral("success_title"), {}), QStringLiteral("Removed."), window,
                                 SUCCESS_MS);
    } else {
        fluent::InfoBar::error(t(QStringLiteral("error_title"), {}), QStringLiteral("Removal failed."), window,
                               ERROR_MS);
    }
}

void check_ffmpeg_status(QWidget *window, QAbstractButton *button, const Translator &t, int timeout_ms)
{
    // The check belongs to the window, not to the page: a theme change rebuilds the page while
    // the check runs, and the answer still belongs on screen.
    auto *check = new FfmpegCheck(window, timeout_ms);
    // The QPointer becomes null if the button is deleted, for example when the page is rebuilt, so
    // the handler below can test for it.
    QPointer<QAbstractButton> trigger(button);
    if (trigger) {
        trigger->setEnabled(false);
    }
    // The window is the connection's context, so the handler is dropped if the window is destroyed
    // before the check finishes. The button is re-enabled only while it still exists.
    QObject::connect(check, &FfmpegCheck::finished, window, [window, trigger, t](bool working) {
        if (trigger) {
            trigger->setEnabled(true);
        }
        if (working) {
            fluent::InfoBar::success(t(QStringLiteral("success_title"), {}), t(QStringLiteral("ffmpeg_ok"), {}), window,
                                     SUCCESS_MS);
        } else {
            fluent::InfoBar::error(t(QStringLiteral("error_title"), {}), t(QStringLiteral("ffmpeg_err"), {}), window,
                                   ERROR_MS);
        }
    });
    // Connected first, so the handler is in place before the check can report.
    check->start(get_ffmpeg_bin());
}

}  // namespace velmora
