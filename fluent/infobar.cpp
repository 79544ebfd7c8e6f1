/*
 * Shows short-lived status cards over a parent widget. A static helper builds a bar and shows it,
 * and the first showEvent does the rest: it sizes the bar to its text, hands it to the
 * InfoBarStack for its parent and position, raises an accessibility alert and starts the dismiss
 * timer. dismiss fades the opacity effect to zero, then emits closed, hides the bar and deletes
 * it. The stack drops the bar on closed and closes the gap. addButton raises the width limit and,
 * once the bar is shown, refits it and asks the stack to lay out again.
 */
#include "fluent/infobar.h"

#include "fluent/bodylabel.h"
#include "fluent/controlpaint.h"
#include "fluent/icons.h"
#include "fluent/infobarstack.h"
#include "fluent/pushbutton.h"
#include "fluent/theme.h"
#include "fluent/transparenttoolbutton.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace velmora::fluent {

namespace {

// The width limit for a bar with text alone; addButton raises it by each button's width.
constexpr int MAXIMUM_WIDTH = 420;
constexpr int FADE_MS = 200;
// Side of the status icon; the layout's left margin and paintEvent both depend on it.
constexpr int ICON_SIZE = 16;

// Information falls through to the shared return after the switch and gets StatusInfo.
FluentIcon statusIcon(InfoBarSeverity severity)
{
    switch (severity) {
    case InfoBarSeverity::Success:
        return FluentIcon::StatusSuccess;
    case InfoBarSeverity::Warning:
        return FluentIcon::StatusWarning;
    case InfoBarSeverity::Error:
        return FluentIcon::StatusError;
    case InfoBarSeverity::Information:
        break;
    }
    return FluentIcon::StatusInfo;
}

}  // namespace

InfoBar *InfoBar::success(const QString &title, const QString &content, QWidget *parent, int durationMs,
                          InfoBarPosition position)
{
    return showBar(InfoBarSeverity::Success, title, content, parent, durationMs, position);
}

InfoBar *InfoBar::warning(const QString &title, const QString &content, QWidget *parent, int durationMs,
                          InfoBarPosition position)
{
    return showBar(InfoBarSeverity::Warning, title, content, parent, durationMs, position);
}

InfoBar *InfoBar::error(const QString &title, const QString &content, QWidget *parent, int durationMs,
                        InfoBarPosition position)
{
    return showBar(InfoBarSeverity::Error, title, content, parent, durationMs, position);
}

InfoBar *InfoBar::info(const QString &title, const QString &content, QWidget *parent, int durationMs,
                       InfoBarPosition position)
{
    return showBar(InfoBarSeverity::Information, title, content, parent, durationMs, position);
}

InfoBar *InfoBar::showBar(InfoBarSeverity severity, const QString &title, const QString &content, QWidget *parent,
                          int durationMs, InfoBarPosition position)
{
    // The bar becomes a child of parent and is deleted with it unless it dismisses itself first;
    // show() triggers the placement in showEvent.
    auto *bar = new InfoBar(severity, title, content, durationMs, position, parent);
    bar->show();
    return bar;
}

InfoBar::InfoBar(InfoBarSeverity severity, const QString &title, const QString &content, int durationMs,
                 InfoBarPosition position, QWidget *parent)
    : QWidget(parent)
    , _severity(severity)
    , _durationMs(durationMs)
    , _position(position)
    , _title(new BodyLabel(title, this))
    , _content(new BodyLabel(content, this))
    , _close(new TransparentToolButton(FluentIcon::Cancel, this))
    , _opacity(new QGraphicsOpacityEffect(this))
{
    setAttribute(Qt::WA_StyledBackground, false);
    QFont bold = _title->font();
    bold.setWeight(QFont::DemiBold);
    _title->setFont(bold);
    // Hidden labels take no room in the layout, and fitToText leaves them out of the width sum.
    _title->setVisible(!title.isEmpty());
    _content->setVisible(!content.isEmpty());
    _content->setWordWrap(true);
    _content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _close->setFixedSize(28, 28);
    _close->setIconSize(QSize(12, 12));
    _close->setToolTip(tr("Close"));

    auto *layout = new QHBoxLayout(this);
    // Left margin 16 + 16 + 12 = 44: paintEvent draws the icon at x = 16, it is 16 wide, and a 12
    // px gap follows before the text.
    layout->setContentsMargins(16 + ICON_SIZE + 12, 6, 6, 6);
    layout->setSpacing(12);
    layout->addWidget(_title, 0, Qt::AlignVCenter);
    layout->addWidget(_content, 1, Qt::AlignVCenter);
    layout->addWidget(_close, 0, Qt::AlignTop);
    setMinimumHeight(48);
    setMaximumWidth(MAXIMUM_WIDTH);

    // With an empty title, screen readers announce the content instead.
    setAccessibleName(title.isEmpty() ? content : title);
    setAccessibleDescription(content);
    _opacity->setOpacity(1.0);
    setGraphicsEffect(_opacity);
    // The close button fades the bar out through dismiss rather than hiding it at once.
    connect(_close, &QAbstractButton::clicked, this, &InfoBar::dismiss);
    repaintOnThemeChange(this);
}

QString InfoBar::title() const
{
    return _title->text();
}

QString InfoBar::content() const
{
    return _content->text();
}

void InfoBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The dynamic property makes the setup below run once, so showing the bar again does not add
    // it to the stack twice or start a second timer. Without a parent there is no stack to join,
    // and no timer starts.
    if (parentWidget() == nullptr || property("_fluent_shown").toBool()) {
        return;
    }
    setProperty("_fluent_shown", true);
    // The bar is sized before it joins the stack, because relayout reads the bar's size.
    fitToText();
    InfoBarStack::forBar(parentWidget(), _position)->add(this);
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // A zero duration dismisses on the next event loop pass and a negative one never does. With
    // info's default of 2000 ms, the fade starts at 2 s and the bar is gone by about 2.2 s.
    if (_durationMs >= 0) {
        QTimer::singleShot(_durationMs, this, &InfoBar::dismiss);
    }
}

PushButton *InfoBar::addButton(const QString &text)
{
    auto *button = new PushButton(text, this);
    button->setAccessibleName(text);
    // An action is never cut: the text beside it wraps instead, and the bar may grow by the
    // button's width beyond the width a bar of text alone keeps to.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Example: a limit of 420 and a button whose size hint is 80 wide, with a spacing of 12, give
    // a new limit of 512.
    setMaximumWidth(maximumWidth() + button->sizeHint().width() + layout()->spacing());
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Buttons go just before the close button, so close stays last and each new button sits to the
    // right of the earlier ones.
    row->insertWidget(row->indexOf(_close), button, 0, Qt::AlignVCenter);
    _buttons.append(button);
    // Before the first show, showEvent's own fitToText already counts the buttons.
    if (property("_fluent_shown").toBool()) {
        fitToText();
        InfoBarStack::forBar(parentWidget(), _position)->relayout();
    }
    return button;
}

void InfoBar::fitToText()
{
    // As wide as the text on one line, up to the maximum; then as high as the wrapped text needs.
    const QMargins margins = layout()->contentsMargins();
    // Example: margins 44 + 6, the fixed 28 px close button and a spacing of 12 give 90.
    int natural = margins.left() + margins.right() + _close->width() + layout()->spacing();
    for (const PushButton *button : qAsConst(_buttons)) {
        natural += button->sizeHint().width() + layout()->spacing();
    }
    if (!_title->isHidden()) {
        natural += _title->sizeHint().width() + layout()->spacing();
    }
    if (!_content->isHidden()) {
        // Content is measured as one unwrapped line, plus 2 px of slack. Continuing the example, a
        // 60 px title adds 72 (162 so far), and 400 px of text brings the sum to 564. That is
        // capped at 420, and the text then wraps at that width.
        natural += _content->fontMetrics().horizontalAdvance(_content->text()) + 2;
    }
    const int width = qMin(natural, maximumWidth());
    // Activating the layout first means the height it reports takes in widgets added since the
    // last layout pass, such as a new button.
    layout()->activate();
    resize(width, qMax(minimumHeight(), layout()->totalHeightForWidth(width)));
}

void InfoBar::dismiss()
{
    // The timer and the close button can both call dismiss; only the first call starts a fade.
    if (_dismissing) {
        return;
    }
    _dismissing = true;
    auto *fade = new QPropertyAnimation(_opacity, "opacity", this);
    fade->setDuration(FADE_MS);
    fade->setStartValue(_opacity->opacity());
    fade->setEndValue(0.0);
    // closed is emitted before hide, so the stack removes the bar and moves the later bars up.
    // deleteLater waits until control returns to the event loop; the animation is a child of the
    // bar and goes with it.
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        emit closed();
        hide();
        deleteLater();
    });
    fade->start();
}

void InfoBar::paintEvent(QPaintEvent *)
{
    const ColorTokens &t = tokens();
    // Information keeps the flyout fill and an accent icon.
    QColor fill = t.flyout;
    QColor iconColor = t.accentText;
    switch (_severity) {
    case InfoBarSeverity::Success:
        fill = t.successFill;
        iconColor = t.successIcon;
        break;
    case InfoBarSeverity::Warning:
        fill = t.warningFill;
        iconColor = t.warningIcon;
        break;
    case InfoBarSeverity::Error:
        fill = t.errorFill;
        iconColor = t.errorIcon;
        break;
    case InfoBarSeverity::Information:
        break;
    }
    QPainter painter(this);
    paintControlFace(painter, rect(), fill, t.layerStroke, QColor(), 6);
    // The icon is centred in the top 48 px rather than the whole bar: for any height of 48 or
    // more, y = 24 − 8 = 16. This keeps it level with the first line when the text wraps.
    const QRect iconRect(16, qMin(height(), 48) / 2 - ICON_SIZE / 2, ICON_SIZE, ICON_SIZE);
    painter.drawPixmap(iconRect, iconPixmap(statusIcon(_severity), iconRect.size(), iconColor, devicePixelRatioF()));
}

}  // namespace velmora::fluent
