/*
 * Fills the dialog's body with a wrapping title and a scrolling, selectable text, then puts two
 * equal-width buttons in the footer: the confirming one accepts the dialog and cancel rejects it.
 * The width is fixed, and the text area is only as tall as the text, up to a limit.
 */
#include "fluent/messagebox.h"

#include "fluent/bodylabel.h"
#include "fluent/primarypushbutton.h"
#include "fluent/smoothscrollarea.h"
#include "fluent/titlelabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora::fluent {

namespace {

constexpr int WIDTH = 440;
constexpr int MAXIMUM_TEXT_HEIGHT = 360;

}  // namespace

MessageBox::MessageBox(const QString &title, const QString &content, QWidget *parent)
    : OverlayDialog(title, parent)
    , _yes(new PrimaryPushButton(tr("OK"), this))
    , _cancel(new PushButton(tr("Cancel"), this))
{
    auto *titleLabel = new TitleLabel(title, this);
    titleLabel->setWordWrap(true);
    bodyLayout()->addWidget(titleLabel);

    auto *text = new BodyLabel(content, this);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *scroller = new SmoothScrollArea(this);
    scroller->setWidget(text);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setAutoFillBackground(false);
    // 440 − 48 = 392: the body layout's 24 px margins on each side.
    const int textWidth = WIDTH - 48;
    // The label gets 380 px, leaving 12 for the vertical scroll bar.
    text->setFixedWidth(textWidth - 12);
    // Text that wraps to 100 px gets a 104 px area and no scrolling; text 500 px tall is held to
    // 360 and scrolls.
    scroller->setFixedHeight(qMin(text->heightForWidth(textWidth - 12) + 4, MAXIMUM_TEXT_HEIGHT));
    bodyLayout()->addWidget(scroller);

    // Equal stretch splits the footer in half; a hidden cancel button takes no room, so OK then
    // spans the footer.
    footerLayout()->addWidget(_yes, 1);
    footerLayout()->addWidget(_cancel, 1);
    // Enter triggers the confirming button.
    _yes->setDefault(true);
    // 440 + 16 = 456, counting the transparent shadow margin on both sides.
    setFixedWidth(WIDTH + 2 * SHADOW_MARGIN);
    connect(_yes, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    setAccessibleName(title);
    setAccessibleDescription(content);
}

void MessageBox::setCancelButtonHidden(bool hidden)
{
    _cancel->setHidden(hidden);
}

}  // namespace velmora::fluent
