#pragma once

#include "fluent/overlaydialog.h"
#include "translations/translations.h"

#include <functional>

namespace velmora {

namespace fluent {
class PushButton;
}

// What closing the window would interrupt, and so what it asks about first.
enum class CloseQuestion { None, Jobs, Archive, JobsAndArchive };

// Pure: conversions running, a ZIP archive being written (or waiting to be), both or neither.
CloseQuestion close_question(int active_jobs, bool archive_running);

// The user's answer. Stopping cancels every job as Cancel All does (each child ends, partial
// outputs go) and the archive (no partial archive, the files stay unpacked); finishing lets
// them end while the program goes on without a window; keeping the window closes nothing.
enum class CloseChoice { StopAndClose, FinishInBackground, KeepWindow };

// Asks `question` and reports the choice later through `answer`, called once, on the
// user-interface thread; it never runs a nested event loop, so the jobs and the archive go on
// while the question waits. Tests hand in an asker that answers at once.
using CloseAsker = std::function<void(CloseQuestion question, std::function<void(CloseChoice choice)> answer)>;

// The question as the kit's dialog, window-modal over `window`.
CloseAsker dialog_close_asker(QWidget *window, Translator t);

// Three buttons, each reachable with Tab and named for screen readers; Escape and the window
// manager's close keep the window. finished() carries the CloseChoice as its result.
class CloseQuestionDialog final : public fluent::OverlayDialog
{
    Q_OBJECT

public:
    CloseQuestionDialog(CloseQuestion question, const Translator &t, QWidget *parent);

    CloseQuestion question() const { return _question; }
    QString text() const { return _text; }
    fluent::PushButton *stop_button() const { return _stop; }
    fluent::PushButton *finish_button() const { return _finish; }
    fluent::PushButton *keep_button() const { return _keep; }

    // Rejecting (Escape) keeps the window.
    void reject() override;

private:
    CloseQuestion _question;
    QString _text;
    fluent::PushButton *_stop;
    fluent::PushButton *_finish;
    fluent::PushButton *_keep;
};

}  // namespace velmora
