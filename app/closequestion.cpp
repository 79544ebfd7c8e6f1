/*
 * Works out what closing the window would interrupt and asks the user about it in a three-button
 * overlay dialog. close_question picks the case from the active job count and whether an archive
 * is running, and question_key turns that case into the text the dialog shows. dialog_close_asker
 * wraps the dialog in a CloseAsker that opens it without a nested event loop. It hands the pressed
 * button's CloseChoice, carried as the dialog's integer result, to the answer callback.
 */
#include "app/closequestion.h"

#include "fluent/bodylabel.h"
#include "fluent/primarypushbutton.h"
#include "fluent/pushbutton.h"
#include "fluent/titlelabel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Narrowest width of the dialog's content, without the shadow margin; the dialog grows past it
// when the three buttons need more room.
constexpr int WIDTH = 480;

// Jobs and None both fall through to the jobs wording after the switch, so every enum value yields
// some text.
QString question_key(CloseQuestion question)
{
    switch (question) {
    case CloseQuestion::Archive:
        return QStringLiteral("close_zip_question");
    case CloseQuestion::JobsAndArchive:
        return QStringLiteral("close_jobs_zip_question");
    case CloseQuestion::Jobs:
    case CloseQuestion::None:
        break;
    }
    return QStringLiteral("close_jobs_question");
}

}  // namespace

// For example, (2, true) gives JobsAndArchive, (0, true) gives Archive and (0, false) gives None.
CloseQuestion close_question(int active_jobs, bool archive_running)
{
    if (active_jobs > 0) {
        return archive_running ? CloseQuestion::JobsAndArchive : CloseQuestion::Jobs;
    }
    return archive_running ? CloseQuestion::Archive : CloseQuestion::None;
}

CloseQuestionDialog::CloseQuestionDialog(CloseQuestion question, const Translator &t, QWidget *parent)
    : fluent::OverlayDialog(t(QStringLiteral("warning"), {}), parent)
    , _question(question)
    , _text(t(question_key(question), {}))
    , _stop(new fluent::PushButton(t(QStringLiteral("close_stop"), {}), this))
    , _finish(new fluent::PrimaryPushButton(t(QStringLiteral("close_finish"), {}), this))
    , _keep(new fluent::PushButton(t(QStringLiteral("close_keep"), {}), this))
{
    auto *title = new fluent::TitleLabel(windowTitle(), this);
    title->setWordWrap(true);
    bodyLayout()->addWidget(title);
    auto *text = new fluent::BodyLabel(_text, this);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bodyLayout()->addWidget(text);

    // Left to right as Tab visits them: the choice that changes least is the default.
    for (fluent::PushButton *button : {_finish, _stop, _keep}) {
        button->setAccessibleName(button->text());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setMinimumWidth(button->sizeHint().width());
        footerLayout()->addWidget(button, 1);
    }
    _finish->setDefault(true);
    setTabOrder(_finish, _stop);
    setTabOrder(_stop, _keep);
    // Wide enough for the three answers side by side in every language, never cut; the
    // question then wraps to whatever height it needs at that width.
    int buttons = 2 * footerLayout()->spacing();
    for (const fluent::PushButton *button : {_finish, _stop, _keep}) {
        buttons += button->sizeHint().width();
    }
    const QMargins footer = footerLayout()->contentsMargins();
    const int width = qMax(WIDTH, buttons + footer.left() + footer.right());
    const QMargins body = bodyLayout()->contentsMargins();
    const int text_width = width - body.left() - body.right();
    // The heights are fixed for the final text width, so the wrapped question and title are never
    // clipped by the fixed-width dialog.
    text->setMinimumHeight(text->heightForWidth(text_width));
    title->setMinimumHeight(title->heightForWidth(text_width));
    // The shadow margin lies outside the content on both sides, so it is added twice.
    setFixedWidth(width + 2 * SHADOW_MARGIN);
    // Each button ends the dialog with its CloseChoice as the result code, which finished() then
    // carries to the asker.
    connect(_stop, &QAbstractButton::clicked, this, [this] { done(static_cast<int>(CloseChoice::StopAndClose)); });
    connect(_finish, &QAbstractButton::clicked, this,
            [this] { done(static_cast<int>(CloseChoice::FinishInBackground)); });
    connect(_keep, &QAbstractButton::clicked, this, [this] { done(static_cast<int>(CloseChoice::KeepWindow)); });
    setAccessibleName(windowTitle());
    setAccessibleDescription(_text);
}

// Escape and the window manager's close land here and answer KeepWindow instead of the default
// rejected code.
void CloseQuestionDialog::reject()
{
    done(static_cast<int>(CloseChoice::KeepWindow));
}

CloseAsker dialog_close_asker(QWidget *window, Translator t)
{
    const QPointer<QWidget> parent(window);
    return [parent, t](CloseQuestion question, std::function<void(CloseChoice choice)> answer) {
        // With the window already gone there is nothing to show the question over, so the answer
        // is to keep the window.
        if (!parent) {
            answer(CloseChoice::KeepWindow);
            return;
        }
        // The dialog deletes itself once closed. Because finished() is connected with the parent
        // as context, the answer is dropped if the window is destroyed first.
        auto *dialog = new CloseQuestionDialog(question, t, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, parent,
                         [answer](int result) { answer(static_cast<CloseChoice>(result)); });
        // open(), not exec(): the jobs and the archive go on while the question waits.
        dialog->open();
    };
}

}  // namespace velmora
